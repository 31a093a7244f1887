/*
 * Reads and drives a tree view in another process by sending it tree messages. Item handles travel
 * as plain message values, so moving through the tree, expanding and selecting need no shared
 * memory. Text does: the constructor allocates one block in the other process, and Text() writes a
 * request there, sends its address and reads the answer back. The block is reused by each call, so
 * one object serves one call at a time.
 */
#include "tests/win/support/RemoteTree.h"

#include "tests/win/support/TestText.h"

namespace pp::test
{
namespace
{
// The request comes first and the text buffer of 260 characters (520 bytes) right behind it.
constexpr SIZE_T kBlockSize = sizeof(TVITEMW) + MAX_PATH * sizeof(wchar_t);

LRESULT SendTree(HWND tree, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Zero until the control answers, so a send that fails or times out reads as a null item and
    // ends the loop in Children().
    DWORD_PTR result = 0;
    SendMessageTimeoutA(tree, msg, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}
} // namespace

RemoteTree::RemoteTree(HWND tree) : m_hTree(tree)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(tree, &pid);
    m_hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (m_hProcess != nullptr)
        m_pRemote = VirtualAllocEx(m_hProcess, nullptr, kBlockSize, MEM_COMMIT, PAGE_READWRITE);
}

RemoteTree::~RemoteTree()
{
    if (m_pRemote != nullptr)
        VirtualFreeEx(m_hProcess, m_pRemote, 0, MEM_RELEASE);
    if (m_hProcess != nullptr)
        CloseHandle(m_hProcess);
}

HTREEITEM RemoteTree::Selected() const
{
    return reinterpret_cast<HTREEITEM>(SendTree(m_hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

std::string RemoteTree::Text(HTREEITEM item) const
{
    if (item == nullptr || m_pRemote == nullptr)
        return {};
    // The wide message in either form, so that a name the code page cannot hold reads whole.
    auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(m_pRemote) + sizeof(TVITEMW));
    TVITEMW tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    // An address in the other process, where the control writes the text; it must not be
    // dereferenced here.
    tvi.pszText = remoteText;
    tvi.cchTextMax = MAX_PATH;
    const wchar_t empty[1] = {};
    WriteProcessMemory(m_hProcess, m_pRemote, &tvi, sizeof tvi, nullptr);
    // Empties the text left by the previous call, so a message that gets no answer does not return
    // the last item's name.
    WriteProcessMemory(m_hProcess, remoteText, empty, sizeof empty, nullptr);
    SendTree(m_hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(m_pRemote));
    // The extra character stays zero and ends the text even when all 260 are filled.
    wchar_t text[MAX_PATH + 1] = {};
    ReadProcessMemory(m_hProcess, remoteText, text, MAX_PATH * sizeof(wchar_t), nullptr);
    return FromWide(text);
}

std::vector<HTREEITEM> RemoteTree::Children(HTREEITEM item) const
{
    std::vector<HTREEITEM> children;
    auto child = reinterpret_cast<HTREEITEM>(
        SendTree(m_hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
    while (child != nullptr)
    {
        children.push_back(child);
        child = reinterpret_cast<HTREEITEM>(
            SendTree(m_hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)));
    }
    return children;
}

void RemoteTree::Expand(HTREEITEM item) const
{
    SendTree(m_hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

void RemoteTree::Select(HTREEITEM item) const
{
    SendTree(m_hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}
} // namespace pp::test
