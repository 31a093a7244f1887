#include "CSelfCheck.h"

#include "CConsumerDlg.h"
#include "resource.h"

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
// The timer callback carries no pointer of ours, so it finds the check here; this allows one
// running check at a time.
CSelfCheck* g_pActiveCheck = nullptr;

constexpr char kScheme[] = "pathpicker-consumer";
constexpr char kLinkTarget[] = "pathpicker-consumer:check";
constexpr int kFileNameCombo = 0x47C;
constexpr int kItemNameEdit = 0x480;
// For all the steps together, counted from the constructor, not for each step.
constexpr DWORD kTimeoutMs = 60000;
const char* const kFiles[] = {"one.txt", "two.txt"};

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hwnd)
{
    char text[MAX_PATH * 2] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

BOOL CALLBACK FindTree(HWND hwnd, LPARAM lParam)
{
    // The class name is compared as text. Returning FALSE ends the enumeration, so the first tree
    // found is the one kept.
    if (ClassOf(hwnd) != WC_TREEVIEWA)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hwnd;
    return FALSE;
}

HWND TreeOf(HWND dialog)
{
    HWND tree = nullptr;
    // EnumChildWindows also visits children of children, so the tree may sit at any depth; without
    // one the result stays null.
    EnumChildWindows(dialog, FindTree, reinterpret_cast<LPARAM>(&tree));
    return tree;
}

struct DialogSearch
{
    // With null here no window is left out, and the program's own dialog is collected too; Tick
    // relies on that after a timeout.
    HWND except;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<DialogSearch*>(lParam);
    // "#32770" is the window class of standard dialogs. One that is disabled, as an owner is under
    // its modal box, is passed over.
    if (hwnd != search->except && ClassOf(hwnd) == "#32770" && IsWindowVisible(hwnd) &&
        IsWindowEnabled(hwnd))
        search->found.push_back(hwnd);
    return TRUE;
}

// The system dialogs of this thread that are up and take input, besides the program's own.
std::vector<HWND> SystemDialogs(HWND own)
{
    DialogSearch search{own, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The classic Open dialog, or the item dialog with its plain name box.
HWND FileDialog(HWND own)
{
    for (HWND hwnd : SystemDialogs(own))
        if (GetDlgItem(hwnd, kFileNameCombo) != nullptr ||
            GetDlgItem(hwnd, kItemNameEdit) != nullptr)
            return hwnd;
    return nullptr;
}

HWND FolderBrowser(HWND own)
{
    for (HWND hwnd : SystemDialogs(own))
        if (TreeOf(hwnd) != nullptr)
            return hwnd;
    return nullptr;
}

void SetFileName(HWND fileDialog, const std::string& text)
{
    if (HWND itemEdit = GetDlgItem(fileDialog, kItemNameEdit))
    {
        SetWindowTextA(itemEdit, text.c_str());
        return;
    }
    HWND combo = GetDlgItem(fileDialog, kFileNameCombo);
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    SetWindowTextA(edit != nullptr ? edit : combo, text.c_str());
}

void Press(HWND dialog, int id)
{
    // Posted, not sent: the button's handler may open a modal dialog, and a sent message would
    // keep the tick from returning until that dialog closed.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string SelectedTreeText(HWND tree)
{
    // Without a selection the result is empty, which the folder step takes as not ready yet.
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (item == nullptr)
        return {};
    char text[MAX_PATH] = {};
    TVITEMA tvi{TVIF_TEXT, item, 0, 0, text, sizeof text, 0, 0, 0, 0};
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tvi));
    return text;
}

std::vector<std::string> ListItems(HWND list)
{
    std::vector<std::string> items;
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
    {
        // The length leaves out the terminating null, which LB_GETTEXT writes into the place
        // std::string keeps for its own.
        std::string text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text);
    }
    return items;
}

bool SameText(const std::string& a, const std::string& b)
{
    // Ignores case and stops at the first null, so extra nulls at the end of a list item, where
    // LB_GETTEXTLEN reported more than the real length, make no difference.
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

void SendButton(DWORD flags)
{
    // No position is given, so the button acts wherever the pointer is; the "point at" step has to
    // come before.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty text, so waiting for the log needs no separate
    // test that it exists.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

LONG WriteDefault(const std::string& key, const std::string& value)
{
    // Sets the key's unnamed value and creates the missing keys on the way, so the whole
    // shell\open\command path takes one call.
    return RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(),
                        static_cast<DWORD>(value.size()));
}
// TCHAR decides which of the two overloads Utf8 calls, and the other stays unused. Narrow text is
// passed on unchanged.
[[maybe_unused]] std::string ToUtf8(const char* text)
{
    return text;
}

[[maybe_unused]] std::string ToUtf8(const wchar_t* text)
{
    // The length -1 makes n count the terminating null: "abc" gives 4, and pop_back leaves 3
    // characters. When the conversion fails n is 0, and the one-character string becomes empty.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();
    return out;
}

template <class C> std::basic_string<C> FromUtf8Text(const std::string& text)
{
    // The test is made at compile time because the wide branch would not compile for char.
    if constexpr (sizeof(C) == 1)
        return text;
    else
    {
        const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
        std::basic_string<C> out(static_cast<std::size_t>(n > 0 ? n : 1), C{});
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
        out.pop_back();
        return out;
    }
}
} // namespace

std::string CSelfCheck::Utf8(LPCTSTR text)
{
    return ToUtf8(text);
}

CString CSelfCheck::FromUtf8(const std::string& text)
{
    return CString(FromUtf8Text<TCHAR>(text).c_str());
}

std::string CSelfCheck::RecordLogPath()
{
    char self[MAX_PATH] = {};
    // The /record run is the same executable, so both processes arrive at the same log path.
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path = self;
    path.erase(path.find_last_of('\\') + 1);
    return path + "consumer-record.log";
}

CSelfCheck::CSelfCheck(CConsumerDlg& dlg, std::string reportPath, std::string demoExe)
    : m_dlg(dlg), m_reportPath(std::move(reportPath)), m_demoExe(std::move(demoExe)),
      m_deadline(GetTickCount() + kTimeoutMs)
{
    char temp[MAX_PATH] = {};
    char longTemp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    GetLongPathNameA(temp, longTemp, MAX_PATH);
    m_folder =
        std::string(longTemp) + "pathpicker-consumer-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(m_folder.c_str(), nullptr);
    for (const char* file : kFiles)
    {
        if (FILE* f = std::fopen((m_folder + "\\" + file).c_str(), "wb"))
            std::fclose(f);
    }
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    m_windowsDir = windows;

    DeleteFileA(RecordLogPath().c_str());
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string scheme = kScheme;
    WriteDefault(scheme, "URL:" + scheme);
    RegSetKeyValueA(HKEY_CLASSES_ROOT, kScheme, "URL Protocol", REG_SZ, "", 1);
    Expect(WriteDefault(scheme + "\\shell\\open\\command",
                        "\"" + std::string(self) + "\" /record \"%1\"") == ERROR_SUCCESS,
           "the test scheme is registered");
    m_dlg.SetLinkTarget(FromUtf8(kLinkTarget));
    CheckDemoVersion();

    m_steps.push_back({"the dialog shows", [this]
                       {
                           if (Own() == nullptr || !IsWindowVisible(Own()))
                               return false;
                           SetForegroundWindow(Own());
                           Expect(TextOf(GetDlgItem(Own(), IDC_VERSION)) ==
                                      "PathPicker " CONSUMER_PATHPICKER_VERSION,
                                  "the dialog names the package's version");
                           return true;
                       }});
    AddClick("the shaded Open button", [this] { return m_dlg.m_btnOpen.m_hWnd; });
    m_steps.push_back({"the Open item dialog goes to the folder", [this]
                       {
                           HWND dialog = FileDialog(Own());
                           if (dialog == nullptr)
                               return false;
                           SetFileName(dialog, m_folder);
                           Press(dialog, IDOK);
                           return true;
                       }});
    m_steps.push_back({"the Open dialog takes two files", [this]
                       {
                           HWND dialog = FileDialog(Own());
                           if (dialog == nullptr)
                               return false;
                           SetFileName(dialog, "\"one.txt\" \"two.txt\"");
                           Press(dialog, IDOK);
                           return true;
                       }});
    const std::vector<std::string> files = {m_folder + "\\one.txt", m_folder + "\\two.txt"};
    AddResultsCheck("GetNextPathName gave both files", FileDialog, files);
    AddClick("the Folder button", [this] { return GetDlgItem(Own(), IDC_PICK_FOLDER); });
    m_steps.push_back({"the folder browser shows the Windows folder selected", [this]
                       {
                           HWND browser = FolderBrowser(Own());
                           if (browser == nullptr)
                               return false;
                           const std::string leaf =
                               m_windowsDir.substr(m_windowsDir.find_last_of('\\') + 1);
                           // OK only once the selection is there, or the pick races it.
                           if (!SameText(SelectedTreeText(TreeOf(browser)), leaf))
                               return false;
                           Press(browser, IDOK);
                           return true;
                       }});
    std::vector<std::string> all = files;
    all.push_back(m_windowsDir);
    AddResultsCheck("GetSelectedFolder gave the Windows folder", FolderBrowser, all);
    AddClick("the link", [this] { return m_dlg.m_lnkWeb.m_hWnd; });
    m_steps.push_back({"the scheme's program is started with the link's target", [this]
                       {
                           const std::string recorded = ReadFile(RecordLogPath());
                           if (recorded.empty())
                               return false;
                           Expect(recorded == std::string(kLinkTarget) + "\n",
                                  "the scheme's program got " +
                                      recorded.substr(0, recorded.find('\n')));
                           return true;
                       }});
    m_steps.push_back({"the dialog closes", [this]
                       {
                           Press(Own(), IDCANCEL);
                           return true;
                       }});

    g_pActiveCheck = this;
    m_timer = SetTimer(nullptr, 0, 100, OnTick);
}

CSelfCheck::~CSelfCheck()
{
    KillTimer(nullptr, m_timer);
    g_pActiveCheck = nullptr;
    const std::string scheme = kScheme;
    // Deepest key first, because RegDeleteKeyA refuses a key that still has subkeys.
    for (const char* sub : {"\\shell\\open\\command", "\\shell\\open", "\\shell", ""})
        RegDeleteKeyA(HKEY_CLASSES_ROOT, (scheme + sub).c_str());
    for (const char* file : kFiles)
        DeleteFileA((m_folder + "\\" + file).c_str());
    // Only an empty directory can be removed, so the files go first.
    RemoveDirectoryA(m_folder.c_str());
    DeleteFileA(RecordLogPath().c_str());
}

HWND CSelfCheck::Own() const
{
    return m_dlg.m_hWnd;
}

void CALLBACK CSelfCheck::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    // KillTimer leaves timer messages that are already queued, so a tick may still arrive after
    // the check is gone.
    if (g_pActiveCheck != nullptr)
        g_pActiveCheck->Tick();
}

// No step runs a modal loop of its own, so a tick never comes within a tick.
void CSelfCheck::Tick()
{
    // The signed difference stays right when the tick count wraps at 32 bits: with the deadline at
    // 500 and the count at 4294967196 it is -600, not yet due.
    if (!m_bTimedOut && m_next < m_steps.size() &&
        static_cast<LONG>(GetTickCount() - m_deadline) > 0)
    {
        Expect(false, "timed out waiting for: " + m_steps[m_next].name);
        m_bTimedOut = true;
    }
    if (m_bTimedOut)
    {
        // At every tick until the program's own dialog has ended: a box may be up over it,
        // and a dialog under a box takes no input.
        for (HWND dialog : SystemDialogs(nullptr))
            Press(dialog, IDCANCEL);
    }
    else if (m_next < m_steps.size() && m_steps[m_next].run())
    {
        // "done" means that the step got through, even if an Expect inside it failed.
        m_report += "done: " + m_steps[m_next].name + "\n";
        ++m_next;
    }
}

void CSelfCheck::Expect(bool ok, const std::string& what)
{
    m_report += (ok ? "PASS: " : "FAIL: ") + what + "\n";
    // One failure settles the verdict; later passes do not lift it.
    m_bFailed = m_bFailed || !ok;
}

// A real click: the pointer moves there, and the button goes down and up on later ticks.
void CSelfCheck::AddClick(const std::string& name, std::function<HWND()> target)
{
    m_steps.push_back({"point at " + name, [target]
                       {
                           RECT rc{};
                           // A control that does not exist yet has no rectangle, and the step is
                           // tried again. Both calls use screen coordinates.
                           if (!GetWindowRect(target(), &rc))
                               return false;
                           SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
                           return true;
                       }});
    m_steps.push_back({"press " + name, []
                       {
                           SendButton(MOUSEEVENTF_LEFTDOWN);
                           return true;
                       }});
    m_steps.push_back({"release " + name, []
                       {
                           SendButton(MOUSEEVENTF_LEFTUP);
                           return true;
                       }});
}

// Once the system dialog is gone, the list holds what the picker handed back, in order.
void CSelfCheck::AddResultsCheck(const std::string& what, HWND (*systemDialog)(HWND),
                                 std::vector<std::string> expected)
{
    m_steps.push_back({what, [this, what, systemDialog, expected]
                       {
                           const auto items = ListItems(GetDlgItem(Own(), IDC_RESULTS));
                           // Too few items may still grow and are waited for, up to the deadline;
                           // too many go on to be reported as a failure.
                           if (systemDialog(Own()) != nullptr || items.size() < expected.size())
                               return false;
                           bool same = items.size() == expected.size();
                           std::string got;
                           for (std::size_t i = 0; i < items.size(); ++i)
                           {
                               // When the sizes differ, same is false from the start, and the
                               // short circuit keeps expected[i] from being read past its end.
                               same = same && SameText(items[i], expected[i]);
                               got += " " + items[i];
                           }
                           Expect(same, what + " (the list:" + got + ")");
                           return true;
                       }});
}

void CSelfCheck::CheckDemoVersion()
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(m_demoExe.c_str(), &ignored);
    std::vector<BYTE> block(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    // The order matters: each call needs the one before it to have succeeded. info then points
    // into block and is valid only as long as block is.
    if (size == 0 || !GetFileVersionInfoA(m_demoExe.c_str(), 0, size, block.data()) ||
        !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &len))
    {
        Expect(false, "the version resource of " + m_demoExe + " is read");
        return;
    }
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%lu.%lu.%lu.%lu",
                  static_cast<unsigned long>(HIWORD(info->dwFileVersionMS)),
                  static_cast<unsigned long>(LOWORD(info->dwFileVersionMS)),
                  static_cast<unsigned long>(HIWORD(info->dwFileVersionLS)),
                  static_cast<unsigned long>(LOWORD(info->dwFileVersionLS)));
    char* text = nullptr;
    VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\ProductVersion",
                   reinterpret_cast<void**>(&text), &len);
    const std::string product = text != nullptr ? text : "";
    // The numeric version and the ProductVersion text are separate entries in the resource, so
    // each is compared with the package's version, which must have four parts to match.
    Expect(numbers == std::string(CONSUMER_PATHPICKER_VERSION) &&
               product == CONSUMER_PATHPICKER_VERSION,
           "the program's version resource (" + std::string(numbers) + ", \"" + product +
               "\") is the package's version " CONSUMER_PATHPICKER_VERSION);
}

bool CSelfCheck::Finish()
{
    // After a timeout the failure is already in the report. Otherwise, steps left over mean the
    // dialog was closed early, and m_next names the one that was waiting.
    if (!m_bTimedOut && m_next != m_steps.size())
        Expect(false, "the dialog ended before: " + m_steps[m_next].name);
    if (FILE* f = std::fopen(m_reportPath.c_str(), "wb"))
    {
        std::fputs(m_report.c_str(), f);
        std::fclose(f);
    }
    // The verdict does not depend on the report file having been opened.
    return !m_bFailed;
}
