/*
 * Answers system dialogs while the test thread is blocked in the call that opened them. A thread
 * timer is dispatched by the dialog's own message loop and calls Tick, which tries the current
 * step and moves on once it returns true; steps use the free functions here to find a dialog, read
 * it and post commands to it. The running script is kept in one global, because a timer procedure
 * is handed no object, so only one DialogScript may exist at a time.
 */
#include "tests/win/picker/DialogScript.h"

#include <commctrl.h>

namespace picker_test
{
namespace
{
DialogScript* g_pActiveScript = nullptr;

constexpr int kFileNameCombo = 0x47C;
constexpr int kMessageBoxText = 0xFFFF;
constexpr UINT kTickMs = 100;

struct ThreadDialogSearch
{
    const std::function<bool(HWND)>* match;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectThreadDialog(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<ThreadDialogSearch*>(lParam);
    char className[32] = {};
    GetClassNameA(hwnd, className, sizeof className);
    if (lstrcmpA(className, "#32770") == 0 && IsWindowVisible(hwnd) &&
        (search->match == nullptr || (*search->match)(hwnd)))
        search->found.push_back(hwnd);
    return TRUE;
}

struct DescendantSearch
{
    const char* className;
    const std::string* text;
    HWND found;
};

BOOL CALLBACK FindChild(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<DescendantSearch*>(lParam);
    if (search->className != nullptr)
    {
        char className[64] = {};
        GetClassNameA(hwnd, className, sizeof className);
        if (lstrcmpiA(className, search->className) != 0)
            return TRUE;
    }
    if (search->text != nullptr && WindowText(hwnd) != *search->text)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND FileNameEdit(HWND fileDialog)
{
    HWND combo = GetDlgItem(fileDialog, kFileNameCombo);
    HWND edit = FindDescendant(combo, "Edit");
    return edit != nullptr ? edit : combo;
}
} // namespace

// With no window given, SetTimer makes up the id, which the destructor needs to stop it. The timer
// cannot fire before the global is set, as it is delivered only when the thread dispatches
// messages.
DialogScript::DialogScript(std::vector<Step> steps, DWORD timeoutMs)
    : m_steps(std::move(steps)), m_deadline(GetTickCount() + timeoutMs),
      m_nTimer(SetTimer(nullptr, 0, kTickMs, OnTick))
{
    g_pActiveScript = this;
}

DialogScript::~DialogScript()
{
    KillTimer(nullptr, m_nTimer);
    g_pActiveScript = nullptr;
}

void CALLBACK DialogScript::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pActiveScript != nullptr)
        g_pActiveScript->Tick();
}

void DialogScript::Tick()
{
    // A step that lets messages be dispatched can bring in the next WM_TIMER; without this guard
    // the same step would run inside itself.
    if (m_bInTick)
        return;
    m_bInTick = true;
    // The signed difference survives the wrap of the tick count: 0xFFFFFFF0 plus 20,000 gives a
    // deadline of 0x4E10, and at 0xFFFFFFF5 the difference is -19,995, so not yet due. Past the
    // deadline the visible dialogs are cancelled at each tick, even when the steps are all done.
    if (static_cast<LONG>(GetTickCount() - m_deadline) > 0)
    {
        m_bTimedOut = true;
        for (HWND dialog : VisibleThreadDialogs())
            PostCommand(dialog, IDCANCEL);
    }
    else if (!Finished() && m_steps[m_next]())
    {
        ++m_next;
    }
    m_bInTick = false;
}

HWND FindThreadDialog(const std::function<bool(HWND)>& match)
{
    ThreadDialogSearch search{&match, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectThreadDialog, reinterpret_cast<LPARAM>(&search));
    // A dialog waiting for another one that it opened is disabled, so taking the first enabled
    // window gives the one that can be answered.
    for (HWND hwnd : search.found)
    {
        if (IsWindowEnabled(hwnd))
            return hwnd;
    }
    return nullptr;
}

std::vector<HWND> VisibleThreadDialogs()
{
    ThreadDialogSearch search{nullptr, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectThreadDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindFileDialog()
{
    return FindThreadDialog([](HWND hwnd) { return GetDlgItem(hwnd, kFileNameCombo) != nullptr; });
}

HWND FindMessageBox()
{
    return FindThreadDialog([](HWND hwnd) { return GetDlgItem(hwnd, kMessageBoxText) != nullptr; });
}

HWND FindFolderBrowser()
{
    return FindThreadDialog([](HWND hwnd)
                            { return FindDescendant(hwnd, WC_TREEVIEWA) != nullptr; });
}

std::string WindowText(HWND hwnd)
{
    char text[1024] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

HWND FindDescendant(HWND parent, const char* className)
{
    DescendantSearch search{className, nullptr, nullptr};
    EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool HasDescendantWithText(HWND parent, const std::string& text)
{
    DescendantSearch search{nullptr, &text, nullptr};
    EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
}

std::string FileNameText(HWND fileDialog)
{
    HWND edit = FileNameEdit(fileDialog);
    const int length = GetWindowTextLengthA(edit);
    // Room for the whole text, since a quoted list can exceed the 1,023 characters that WindowText
    // returns; the extra character takes the NUL and is then cut off.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void SetFileNameText(HWND fileDialog, const std::string& text)
{
    SetWindowTextA(FileNameEdit(fileDialog), text.c_str());
}

void PostCommand(HWND dialog, int id)
{
    // Posted, so the step returns before the dialog acts. If it were sent, an IDOK that raises a
    // prompt would keep Tick busy, and its guard would hold back the step meant to answer that
    // prompt.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string SelectedFolderText(HWND browser)
{
    HWND tree = FindDescendant(browser, WC_TREEVIEWA);
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (item == nullptr)
        return {};
    char text[MAX_PATH] = {};
    TVITEMA tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tvi));
    return text;
}

TempFolder::TempFolder(const std::string& name, const std::vector<std::string>& files)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    // The temporary path may come in short 8.3 form while the dialogs return long names, so it is
    // expanded before tests compare paths.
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
    // RemoveDirectory takes only an empty folder, so the listed files go first; a file that a test
    // added by itself would keep the folder in place.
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
} // namespace picker_test
