/*
 * Brackets painting between BeginPaint and EndPaint, which share m_hWnd and m_ps.
 */
#include "framework/CPaintDC.h"

#include "framework/CResourceException.h"
#include "framework/CWnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    // EndPaint releases the DC, so the base destructor must not find it and delete it.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
