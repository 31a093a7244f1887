// Loaded into the demo process by RemoteIconCounter: its thread entry counts
// the icons and cursors of the process it runs in.
#include "bench/soak/IconCount.h"

#include <windows.h>

// The count plus one, so that 0 (no count) is not a thread's ordinary result.
extern "C" __declspec(dllexport) DWORD WINAPI CountIconsThread(LPVOID)
{
    return static_cast<DWORD>(soak::CountOwnIcons() + 1);
}
