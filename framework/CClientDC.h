#pragma once

#include "framework/CDC.h"

// A DC for the client area of a window, released with the object.
class CClientDC : public CDC
{
public:
    // Throws CResourceException when the system gives no DC.
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

    HWND m_hWnd;
};
