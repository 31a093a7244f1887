/*
 * Reports an exception in a message box, using its own text first, then string resource
 * nMessageID, then a fixed sentence.
 */
#include "framework/CException.h"

#include "framework/AfxWin.h"
#include "framework/CString.h"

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
