#pragma once

#include <windows.h>

// Base of the class library's exceptions. They are thrown by value; the
// program's own code does not catch them, the window-procedure and entry-point
// boundaries do (AfxReportException).
class CException
{
public:
    virtual ~CException() = default;

    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const;
    // Exceptions are values here; kept so that code written for pointer
    // exceptions still compiles.
    void Delete() {}

protected:
    virtual LPCTSTR MessageText() const { return nullptr; }
};
