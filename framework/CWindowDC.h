#pragma once

#include "framework/CDC.h"

// A DC for the whole window, frame included of a window, released with the object.
class CWindowDC : public CDC
{
public:
    // Throws CResourceException when the system gives no DC.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

    HWND m_hWnd;
};
