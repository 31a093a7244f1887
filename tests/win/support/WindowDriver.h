#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace pp::test
{
// A path CMake gave (a Unix path) as Windows programs see it under Wine, where
// the Unix root is drive Z:.
std::string WindowsPathOf(std::string path);

// Dispatches this thread's messages until the predicate holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void PumpFor(DWORD ms);

std::string WindowText(HWND hwnd);
std::string ClassName(HWND hwnd);
// The first descendant of a class (compared without case), or NULL.
HWND ChildOfClass(HWND parent, const char* className);

// Visible top-level windows of a class ("#32770" for dialogs and message boxes)
// belonging to a process, or owned by a window.
std::vector<HWND> TopLevelWindowsOf(DWORD processId, const char* className = "#32770");
HWND WaitForOwnedPopup(HWND owner, DWORD timeoutMs, const char* className = "#32770");
// The text of a message box: its static control 0xFFFF.
std::string MessageBoxText(HWND box);

// Real input through SendInput.
void MoveMouseTo(POINT screen);
void ClickAt(POINT screen);
void PressKey(WORD vk, bool withAlt = false);
POINT CenterOf(HWND hwnd);
// A screen point of a top-level window's caption close box, found by hit test.
bool FindCloseBox(HWND hwnd, POINT* where);
} // namespace pp::test
