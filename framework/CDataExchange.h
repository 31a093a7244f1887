#pragma once

#include <windows.h>

class CWnd;

// What DoDataExchange works on: the dialog and the direction.
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The dialog's control nIDC; throws CResourceException when it has none.
    HWND PrepareCtrl(int nIDC);

private:
    HWND m_hWndLastControl = nullptr;
};

// Attaches rControl to the dialog's control nIDC by subclassing, once: an
// object already attached is left as it is.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
