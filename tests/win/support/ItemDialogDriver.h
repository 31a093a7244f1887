#pragma once

#include "tests/win/support/ModalSteps.h"

#include <windows.h>

#include <string>

namespace pp::test
{
// The system's item dialogs (Open, Save As, folder picking) of this thread: a "#32770" window
// with a name box and an explorer browser in it.
HWND FindItemDialog();
bool IsItemDialog(HWND dialog);

// The name box of an item dialog, read and written through the wide calls.
std::wstring ItemNameText(HWND itemDialog);
void SetItemNameText(HWND itemDialog, const std::wstring& text);
// The file types box: the index shown (0-based), and one chosen as a user does.
int ItemFileTypeIndex(HWND itemDialog);
void ChooseItemFileType(HWND itemDialog, int index);

// Steps: the name box filled (UTF-8) and OK pressed; OK pressed on what is there; Cancel.
// A folder typed and accepted opens that folder, as a user would move there.
Step TypeInItemDialog(const std::string& text, HWND* seenOwner = nullptr);
Step AcceptItemDialog();
Step CancelItemDialog();
// Waits for the dialog to show a folder: its name box cleared and the view's items counted,
// which Wine does once the folder is open.
Step WaitForItemView(int itemCount);
} // namespace pp::test
