#pragma once

#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

// Files and folders whose names the 8-bit code page may not hold, made and typed through the
// wide calls, as a user's keyboard and shell would.
namespace pp::test
{
// A folder under the temporary directory holding empty files and empty folders, removed with
// them.
class WideNamedFolder
{
public:
    WideNamedFolder(const std::wstring& name, const std::vector<std::wstring>& files,
                    const std::vector<std::wstring>& folders = {})
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        wchar_t longTemp[MAX_PATH] = {};
        GetLongPathNameW(temp, longTemp, MAX_PATH);
        m_path = longTemp + name + L"_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(m_path.c_str(), nullptr);
        for (const std::wstring& file : files)
            m_files.push_back(PathOf(file));
        for (const std::wstring& path : m_files)
            Touch(path);
        for (const std::wstring& folder : folders)
        {
            CreateDirectoryW(PathOf(folder).c_str(), nullptr);
            m_folders.push_back(PathOf(folder));
        }
    }
    ~WideNamedFolder()
    {
        for (const std::wstring& file : m_files)
            DeleteFileW(file.c_str());
        for (const std::wstring& folder : m_folders)
            RemoveDirectoryW(folder.c_str());
        RemoveDirectoryW(m_path.c_str());
    }
    WideNamedFolder(const WideNamedFolder&) = delete;
    WideNamedFolder& operator=(const WideNamedFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    std::wstring PathOf(const std::wstring& name) const { return m_path + L"\\" + name; }
    // The folder's own path is plain letters, so that the 8-bit form can be given it.
    std::string NarrowPath() const { return std::string(m_path.begin(), m_path.end()); }

private:
    static void Touch(const std::wstring& path)
    {
        const HANDLE created = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE)
            CloseHandle(created);
    }

    std::wstring m_path;
    std::vector<std::wstring> m_files;
    std::vector<std::wstring> m_folders;
};

// The Open or Save As dialog's name box filled with wide text, then accepted.
inline Step TypeWideAndAccept(const std::wstring& text)
{
    return [text]
    {
        HWND dialog = FindFileDialog();
        if (dialog == nullptr)
            return false;
        HWND combo = GetDlgItem(dialog, 0x47C);
        HWND edit = ChildOfClass(combo, "Edit");
        SetWindowTextW(edit != nullptr ? edit : combo, text.c_str());
        PostCommand(dialog, IDOK);
        return true;
    };
}

// The text of an item of this thread's tree view as the wide calls read it.
inline std::wstring WideItemText(HWND tree, HTREEITEM item)
{
    wchar_t buffer[MAX_PATH] = {};
    TVITEMW tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = buffer;
    tvi.cchTextMax = MAX_PATH;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tvi));
    return buffer;
}

inline std::wstring QuotedWideList(const std::vector<std::wstring>& names)
{
    std::wstring list;
    for (const std::wstring& name : names)
        list += L"\"" + name + L"\" ";
    return list;
}
} // namespace pp::test
