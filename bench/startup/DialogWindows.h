#pragma once

#include <windows.h>

#include <vector>

namespace bench
{
// The process's top-level dialog-class window (a visible one, or any), or null.
HWND FindDialogOf(DWORD processId, bool bVisibleOnly = true);

// The window and all its descendants.
std::vector<HWND> WindowAndDescendants(HWND hwnd);

// How many of the window and its visible descendants still have something to paint.
int CountNeedingPaint(HWND hwnd);

// The centre of a child control in screen coordinates.
POINT CentreOf(HWND hwnd);
} // namespace bench
