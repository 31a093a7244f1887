#include "tests/win/support/ItemDialogDriver.h"

#include "tests/win/support/TestText.h"
#include "tests/win/support/WindowDriver.h"

#include <commctrl.h>

namespace pp::test
{
namespace
{
constexpr int kItemNameEdit = 0x480;
constexpr int kItemFileTypes = 0x470;

template <class Act> Step OnItemDialog(Act act)
{
    return [act]
    {
        HWND dialog = FindItemDialog();
        if (dialog == nullptr)
            return false;
        return act(dialog);
    };
}
} // namespace

bool IsItemDialog(HWND dialog)
{
    return GetDlgItem(dialog, kItemNameEdit) != nullptr &&
           ChildOfClass(dialog, "ExplorerBrowserControl") != nullptr;
}

HWND FindItemDialog()
{
    return FindThreadDialog(IsItemDialog);
}

std::wstring ItemNameText(HWND itemDialog)
{
    HWND edit = GetDlgItem(itemDialog, kItemNameEdit);
    const int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void SetItemNameText(HWND itemDialog, const std::wstring& text)
{
    HWND edit = GetDlgItem(itemDialog, kItemNameEdit);
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    SetWindowTextW(edit, text.c_str());
}

int ItemFileTypeIndex(HWND itemDialog)
{
    return static_cast<int>(SendDlgItemMessageW(itemDialog, kItemFileTypes, CB_GETCURSEL, 0, 0));
}

void ChooseItemFileType(HWND itemDialog, int index)
{
    HWND combo = GetDlgItem(itemDialog, kItemFileTypes);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(itemDialog, WM_COMMAND, MAKEWPARAM(kItemFileTypes, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

Step TypeInItemDialog(const std::string& text, HWND* seenOwner)
{
    return OnItemDialog(
        [text, seenOwner](HWND dialog)
        {
            if (seenOwner != nullptr)
                *seenOwner = GetWindow(dialog, GW_OWNER);
            SetItemNameText(dialog, ToWide(text));
            PostCommand(dialog, IDOK);
            return true;
        });
}

Step AcceptItemDialog()
{
    return OnItemDialog(
        [](HWND dialog)
        {
            PostCommand(dialog, IDOK);
            return true;
        });
}

Step CancelItemDialog()
{
    return OnItemDialog(
        [](HWND dialog)
        {
            PostCommand(dialog, IDCANCEL);
            return true;
        });
}

Step WaitForItemView(int itemCount)
{
    return OnItemDialog(
        [itemCount](HWND dialog)
        {
            HWND list = ChildOfClass(dialog, WC_LISTVIEWA);
            return list != nullptr &&
                   SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == static_cast<LRESULT>(itemCount);
        });
}
} // namespace pp::test
