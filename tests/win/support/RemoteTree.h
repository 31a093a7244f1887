#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace pp::test
{
// A tree view of another process: item texts travel through a block of that process's memory,
// since the system does not carry the text of tree messages across processes.
class RemoteTree
{
public:
    explicit RemoteTree(HWND tree);
    ~RemoteTree();
    RemoteTree(const RemoteTree&) = delete;
    RemoteTree& operator=(const RemoteTree&) = delete;

    bool Usable() const { return m_pRemote != nullptr; }
    HTREEITEM Selected() const;
    // In UTF-8.
    std::string Text(HTREEITEM item) const;
    std::vector<HTREEITEM> Children(HTREEITEM item) const;
    void Expand(HTREEITEM item) const;
    void Select(HTREEITEM item) const;

private:
    HWND m_hTree;
    HANDLE m_hProcess = nullptr;
    void* m_pRemote = nullptr;
};
} // namespace pp::test
