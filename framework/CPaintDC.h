#pragma once

#include <pathpicker/framework/CWnd.h>

// BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC
{
public:
    // Throws CResourceException when BeginPaint gives no DC.
    explicit CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
    {
        if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
            AfxThrowResourceException();
    }
    ~CPaintDC() override
    {
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }

    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
};
