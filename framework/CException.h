#pragma once

#include <pathpicker/framework/AfxWin.h>
#include <pathpicker/framework/CString.h>

// Base of the class library's exceptions. They are thrown by value; the
// program's own code does not catch them, the window-procedure and entry-point
// boundaries do (AfxReportCurrentException).
class CException
{
public:
    virtual ~CException() = default;

    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const
    {
        CString text;
        if (const LPCTSTR own = MessageText(); own != nullptr)
            text = own;
        else if (nMessageID == 0 || !text.LoadString(nMessageID))
            text = _T("An unexpected error occurred.");
        return AfxMessageBox(text, nType);
    }

protected:
    virtual LPCTSTR MessageText() const { return nullptr; }
};

class CMemoryException : public CException
{
protected:
    LPCTSTR MessageText() const override { return _T("Out of memory."); }
};

// A window, device context or GDI object could not be created.
class CResourceException : public CException
{
protected:
    LPCTSTR MessageText() const override { return _T("A required resource was unavailable."); }
};

[[noreturn]] inline void AfxThrowMemoryException()
{
    throw CMemoryException();
}

[[noreturn]] inline void AfxThrowResourceException()
{
    throw CResourceException();
}
