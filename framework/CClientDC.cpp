/*
 * Borrows a window's client-area DC from construction to destruction; a null pWnd gives the
 * screen's DC.
 */
#include "framework/CClientDC.h"

#include "framework/CResourceException.h"
#include "framework/CWnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
