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

// Dispatches this thread's messages until the predicate holds or the time is up. With a
// dialog, each message first goes through its pre-translate walk, as its modal loop does.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, HWND hWndDialog = nullptr);
void PumpFor(DWORD ms, HWND hWndDialog = nullptr);

std::string WindowText(HWND hwnd);
// Read through the wide message, in UTF-8: whole whatever the code page holds.
std::string WideWindowText(HWND hwnd);
std::string ClassName(HWND hwnd);
// Every descendant of a window, parents before their children.
std::vector<HWND> Descendants(HWND parent);
// The first descendant of a class (compared without case), or NULL.
HWND ChildOfClass(HWND parent, const char* className);
HWND ChildWithText(HWND parent, const std::string& text);

// Top-level windows of a class ("#32770" for dialogs and message boxes; any class
// when NULL) belonging to a process, or owned by a window.
std::vector<HWND> TopLevelWindowsOf(DWORD processId, const char* className = "#32770",
                                    bool bVisibleOnly = true);
HWND WaitForOwnedPopup(HWND owner, DWORD timeoutMs, const char* className = "#32770");
// Top-level windows of this thread of a class (any when NULL), the visible ones or all.
std::vector<HWND> ThreadWindows(const char* className, bool bVisibleOnly = true);
// Visible dialog-class windows of this thread; the first enabled one that matches.
std::vector<HWND> ThreadDialogs();
HWND FindThreadDialog(const std::function<bool(HWND)>& match = {});
// The text of a message box: its static control 0xFFFF.
std::string MessageBoxText(HWND box);
std::string WideMessageBoxText(HWND box);
// Posts a button's click to its dialog, as the dialog's own loop would get it.
void PostCommand(HWND dialog, int id);

// Real input through SendInput. SendKeys leaves the key's messages to whatever loop runs;
// PressKey then pumps for 50 ms.
void MoveMouseTo(POINT screen);
void ClickAt(POINT screen);
void SendKeys(WORD vk, bool withAlt = false);
void PressKey(WORD vk, bool withAlt = false, HWND hWndDialog = nullptr);
POINT CenterOf(HWND hwnd);
// The pointer moved to the screen's corner and seen there. The display's pointer starts in its
// middle, where the demo's Save button opens; a button lit before the first move can stay lit
// (a lost capture keeps the hover), so tests of the demo park it before it starts.
bool ParkPointer();
// A screen point of a top-level window's caption close box, found by hit test.
bool FindCloseBox(HWND hwnd, POINT* where);
} // namespace pp::test
