/*
 * Obtains a window's DC on construction and returns it on destruction; a null pWnd selects the
 * whole screen.
 */
#include "framework/CWindowDC.h"

#include "framework/CResourceException.h"
#include "framework/CWnd.h"

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
