#include "framework/CException.h"

#include "framework/AfxWin.h"
#include "framework/CString.h"

#include <cstring>

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    const LPCTSTR text = MessageText();
    if (lpszError != nullptr && nMaxError > 0)
        lpszError[0] = '\0';
    if (text == nullptr)
        return FALSE;
    if (lpszError != nullptr && nMaxError > 0)
        ::lstrcpynA(lpszError, text, static_cast<int>(nMaxError));
    return TRUE;
}

int CException::ReportError(UINT nType, UINT nMessageID) const
{
    CString text;
    const LPCTSTR own = MessageText();
    if (own != nullptr)
        text = own;
    else if (nMessageID == 0 || !text.LoadString(nMessageID))
        text = "An unexpected error occurred.";
    return AfxMessageBox(text, nType);
}
