// Linked into the baselines that load DLLs as the demo does: one function of
// each DLL its start draws with (faces, icons, fonts; tooltips), so the loader
// maps and initialises them before WinMain.
#include <windows.h>

#include <commctrl.h>

extern const void* const kDrawingDlls[];
const void* const kDrawingDlls[] = {reinterpret_cast<const void*>(&CreateSolidBrush),
                                    reinterpret_cast<const void*>(&InitCommonControls)};
