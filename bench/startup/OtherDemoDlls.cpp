// Linked into baseline-all-dlls.exe: one function of each DLL the demo imports
// but needs only when a command runs (file dialogs, folder browser, shell open,
// registry).
#include <windows.h>

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>

extern const void* const kOtherDemoDlls[];
const void* const kOtherDemoDlls[] = {
    reinterpret_cast<const void*>(&RegCloseKey), reinterpret_cast<const void*>(&GetOpenFileNameA),
    reinterpret_cast<const void*>(&CoTaskMemFree), reinterpret_cast<const void*>(&ShellExecuteA)};
