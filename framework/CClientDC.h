#pragma once

#include <pathpicker/framework/CWnd.h>

// A DC for the client area of a window, released with the object.
class CClientDC : public CDC
{
public:
    // Throws CResourceException when the system gives no DC.
    explicit CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
    {
        if (!Attach(::GetDC(m_hWnd)))
            AfxThrowResourceException();
    }
    ~CClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }

    HWND m_hWnd;
};
