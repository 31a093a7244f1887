#include "tests/win/support/SystemDialogs.h"

#include "tests/win/support/RemoteTree.h"
#include "tests/win/support/WindowDriver.h"

#include <commctrl.h>

namespace pp::test
{
namespace
{
constexpr int kFileNameCombo = 0x47C;
constexpr int kMessageBoxText = 0xFFFF;

HWND FileNameEdit(HWND fileDialog)
{
    HWND combo = GetDlgItem(fileDialog, kFileNameCombo);
    HWND edit = ChildOfClass(combo, "Edit");
    return edit != nullptr ? edit : combo;
}
} // namespace

HWND FindFileDialog()
{
    return FindThreadDialog([](HWND hwnd) { return GetDlgItem(hwnd, kFileNameCombo) != nullptr; });
}

HWND FindMessageBox()
{
    return FindThreadDialog(IsMessageBox);
}

bool IsMessageBox(HWND dialog)
{
    return GetDlgItem(dialog, kMessageBoxText) != nullptr;
}

HWND FindFolderBrowser()
{
    return FindThreadDialog([](HWND hwnd) { return ChildOfClass(hwnd, WC_TREEVIEWA) != nullptr; });
}

std::string FileNameText(HWND fileDialog)
{
    HWND edit = FileNameEdit(fileDialog);
    const int length = GetWindowTextLengthA(edit);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void SetFileNameText(HWND fileDialog, const std::string& text)
{
    SetWindowTextA(FileNameEdit(fileDialog), text.c_str());
}

namespace
{
Step AnswerFileDialog(int id, const std::string& text, HWND* seenOwner)
{
    return [id, text, seenOwner]
    {
        HWND dialog = FindFileDialog();
        if (dialog == nullptr)
            return false;
        if (seenOwner != nullptr)
            *seenOwner = GetWindow(dialog, GW_OWNER);
        if (id == IDOK)
            SetFileNameText(dialog, text);
        PostCommand(dialog, id);
        return true;
    };
}
} // namespace

Step TypeAndAccept(const std::string& text, HWND* seenOwner)
{
    return AnswerFileDialog(IDOK, text, seenOwner);
}

Step CancelFileDialog(HWND* seenOwner)
{
    return AnswerFileDialog(IDCANCEL, {}, seenOwner);
}

std::string SelectedFolderText(HWND browser)
{
    const RemoteTree tree(ChildOfClass(browser, WC_TREEVIEWA));
    return tree.Text(tree.Selected());
}

bool SelectChildWithText(HWND tree, HTREEITEM parent, const std::string& text)
{
    const RemoteTree remote(tree);
    remote.Expand(parent);
    for (HTREEITEM item : remote.Children(parent))
    {
        if (lstrcmpiA(remote.Text(item).c_str(), text.c_str()) == 0)
        {
            remote.Select(item);
            return true;
        }
    }
    return false;
}

TempFolder::TempFolder(const std::string& name, const std::vector<std::string>& files)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    char longTemp[MAX_PATH] = {};
    GetLongPathNameA(temp, longTemp, sizeof longTemp);
    m_path = std::string(longTemp) + name + "_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(m_path.c_str(), nullptr);
    for (const std::string& file : files)
    {
        HANDLE h = CreateFileA(PathOf(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        m_files.push_back(PathOf(file));
    }
}

TempFolder::~TempFolder()
{
    for (const std::string& file : m_files)
        DeleteFileA(file.c_str());
    RemoveDirectoryA(m_path.c_str());
}

std::string QuotedList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "\"" : " \"") + name + "\"";
    return list;
}
} // namespace pp::test
