// Compiled, not run: case 0 gives the constructor every form of file name a caller may pass
// and must compile; case 1 gives it a writable array shorter than MAX_PATH, which the dialog
// would write past, and must not.
#include <pathpicker/picker/CPathPicker.h>

#include <tchar.h>

#include <string>
#include <vector>

#ifndef PP_CASE
#define PP_CASE 0
#endif

const TCHAR kFilter[] = _T("All files\0*.*\0");

void Construct()
{
#if PP_CASE == 0
    const TCHAR constName[] = _T("notes");
    LPCTSTR pointer = constName;
    const std::basic_string<TCHAR> text(_T("notes"));
    TCHAR buffer[MAX_PATH] = _T("notes");
    TCHAR larger[MAX_PATH + 40] = {};
    std::vector<TCHAR> vector(MAX_PATH);
    LPTSTR writable = vector.data();
    CPathPicker literal(FALSE, nullptr, _T("notes"), 0, kFilter, nullptr);
    CPathPicker constArray(FALSE, nullptr, constName, 0, kFilter, nullptr);
    CPathPicker constPointer(FALSE, nullptr, pointer, 0, kFilter, nullptr);
    CPathPicker string(FALSE, nullptr, text.c_str(), 0, kFilter, nullptr);
    CPathPicker cstring(FALSE, nullptr, CString(_T("notes")), 0, kFilter, nullptr);
    CPathPicker nullName(FALSE, nullptr, nullptr, 0, kFilter, nullptr);
    CPathPicker nullMacro(FALSE, NULL, NULL, 0, NULL, NULL);
    CPathPicker fullBuffer(FALSE, nullptr, buffer, 0, kFilter, nullptr);
    CPathPicker largerBuffer(FALSE, nullptr, larger, 0, kFilter, nullptr);
    CPathPicker writablePointer(FALSE, nullptr, writable, 0, kFilter, nullptr);
    CPathPicker barFilter(TRUE, nullptr, nullptr, 0, _T("Text|*.txt||"), nullptr);
#elif PP_CASE == 1
    TCHAR name[] = _T("notes");
    CPathPicker picker(FALSE, nullptr, name, 0, kFilter, nullptr);
#endif
}
