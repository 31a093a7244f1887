#include <pathpicker/framework/AfxWin.h>

#include <pathpicker/framework/CException.h>
#include <pathpicker/framework/CString.h>
#include <pathpicker/framework/CWnd.h>

#include <new>

namespace
{
UINT WithDefaultIcon(UINT nType)
{
    // An icon chosen by the caller wins: MB_YESNO | MB_ICONSTOP stays as it is, while plain
    // MB_YESNO gains MB_ICONQUESTION.
    if ((nType & MB_ICONMASK) != 0)
        return nType;
    switch (nType & MB_TYPEMASK)
    {
    case MB_OK:
    case MB_OKCANCEL:
        return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return nType | MB_ICONQUESTION;
    case MB_ABORTRETRYIGNORE:
    case MB_RETRYCANCEL:
        return nType;
    default:
        return nType;
    }
}

HWND MessageBoxOwner()
{
    HWND hWnd = CWnd::GetSafeOwner_(nullptr, nullptr);
    if (hWnd == nullptr)
        hWnd = ::GetActiveWindow();
    return hWnd;
}
} // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return ::MessageBox(MessageBoxOwner(), lpszText, AfxGetAppName(), WithDefaultIcon(nType));
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    // The default -1 makes the prompt's own id the help id; the text form ignores that argument.
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

void AfxReportCurrentException() noexcept
{
    try
    {
        try
        {
            // Rethrows the exception in flight so the handlers below can sort it by type; with
            // none in flight this would terminate the process.
            throw;
        }
        catch (const CException& e)
        {
            e.ReportError();
        }
        catch (const std::bad_alloc&)
        {
            CMemoryException().ReportError();
        }
        catch (...)
        {
            // Any other exception would end the process at the system's frames.
            AfxMessageBox(_T("An unexpected error occurred."));
        }
    }
    catch (...)
    {
        // Reporting failed too (out of memory again): nothing more can be said.
    }
}

bool AfxIsLeadByte(unsigned char c)
{
    return ::IsDBCSLeadByte(c) != FALSE;
}
