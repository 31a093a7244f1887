// The folder browser called from threads in each COM state, answered by a user on another
// thread: it shows and answers, the caller's COM is as it was, and a multithreaded caller's
// window stays painted and cannot be clicked while the browser is up.
#include <pathpicker/picker/CPathPicker.h>

#include <pathpicker/framework/CWnd.h>
#include "tests/win/support/ApartmentCountSpy.h"
#include "tests/win/support/ImportHook.h"
#include "tests/win/support/ItemDialogDriver.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/TestText.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

using namespace pp::test;

namespace
{
constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
constexpr DWORD kLimitMs = 60000;

std::atomic<int> g_ownerPaints{0};

// The browser's own modal loop disables its owner once its window exists, and enables it
// before it goes; whether the owner is disabled before that is seen as the browser is called.
ImportHook* g_pBrowseHook = nullptr;
std::atomic<HWND> g_hWndOwner{nullptr};
std::atomic<bool> g_bOwnerEnabledAtCall{false};

PIDLIST_ABSOLUTE WINAPI BrowseSeeingTheOwner(LPBROWSEINFOW info)
{
    g_bOwnerEnabledAtCall = IsWindowEnabled(g_hWndOwner) != FALSE;
    return g_pBrowseHook->Original<decltype(&SHBrowseForFolderW)>()(info);
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        FillRect(ps.hdc, &ps.rcPaint, GetSysColorBrush(COLOR_WINDOW));
        EndPaint(hwnd, &ps);
        ++g_ownerPaints;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A plain top-level window that counts its paints, with a button that has the focus.
class OwnerWindow
{
public:
    OwnerWindow()
    {
        static const ATOM atom = []
        {
            WNDCLASSW wc{};
            wc.lpfnWndProc = OwnerProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
            wc.lpszClassName = L"PpApartmentOwner";
            return RegisterClassW(&wc);
        }();
        m_hwnd = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)),
                                 L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        m_hwndButton = CreateWindowExW(0, L"BUTTON", L"Here", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                       10, 10, 80, 24, m_hwnd, nullptr, nullptr, nullptr);
        SetForegroundWindow(m_hwnd);
        SetFocus(m_hwndButton);
        UpdateWindow(m_hwnd);
        m_wnd.Attach(m_hwnd);
        m_wndButton.Attach(m_hwndButton);
    }
    ~OwnerWindow()
    {
        m_wndButton.Detach();
        m_wnd.Detach();
        DestroyWindow(m_hwnd);
    }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    HWND Button() const { return m_hwndButton; }
    CWnd* Wnd() { return &m_wnd; }
    CWnd* ButtonWnd() { return &m_wndButton; }

private:
    HWND m_hwnd = nullptr;
    HWND m_hwndButton = nullptr;
    CWnd m_wnd;
    CWnd m_wndButton;
};

// The user, on a thread of its own: acts on whatever thread runs the browser, and needs no
// loop of the caller's to act. Each step is tried until it is done; past the limit every
// browser of the process is cancelled, so that the call returns.
class User
{
public:
    explicit User(std::vector<std::function<bool()>> steps,
                  HWND (*findDialog)() = FindProcessFolderBrowser)
        : m_steps(std::move(steps)), m_findDialog(findDialog), m_thread([this] { Run(); })
    {
    }
    ~User() { Join(); }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Whether every step was done, once the user has stopped.
    bool Join()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_bFinished;
    }

private:
    void Run()
    {
        const DWORD deadline = GetTickCount() + kLimitMs;
        std::size_t next = 0;
        while (next < m_steps.size() && static_cast<LONG>(deadline - GetTickCount()) > 0)
        {
            if (m_steps[next]())
                ++next;
            else
                Sleep(20);
        }
        m_bFinished = next == m_steps.size();
        if (m_bFinished)
            return;
        for (int i = 0; i < 200; ++i)
        {
            HWND dialog = m_findDialog();
            if (dialog == nullptr)
                break;
            PostCommand(dialog, IDCANCEL);
            Sleep(50);
        }
    }

    std::vector<std::function<bool()>> m_steps;
    HWND (*m_findDialog)();
    bool m_bFinished = false;
    std::thread m_thread;
};

APTTYPE ApartmentType()
{
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    if (FAILED(CoGetApartmentType(&type, &qualifier)))
        return APTTYPE_CURRENT;
    return type;
}

// The calling thread's COM before and after the call, as the spy reads it.
struct ComSeen
{
    APTTYPE typeBefore = APTTYPE_CURRENT;
    APTTYPE typeAfter = APTTYPE_CURRENT;
    DWORD refsBefore = 0;
    DWORD refsAfter = 0;
};

// COINIT_MULTITHREADED is 0.
constexpr DWORD kNoCom = ~DWORD{0};

// Runs call() on a fresh thread in the given state (a COINIT_ model, or kNoCom), with the
// thread's COM read into `seen` just before and just after it.
template <class Call> void OnThreadInComState(DWORD model, ComSeen& seen, Call call)
{
    std::thread caller(
        [&]
        {
            if (model != kNoCom && FAILED(CoInitializeEx(nullptr, model)))
                return;
            ApartmentCountSpy spy;
            ULARGE_INTEGER cookie{};
            if (CoRegisterInitializeSpy(&spy, &cookie) != S_OK)
                return;
            const DWORD askedModel = model != kNoCom ? model : DWORD{COINIT_APARTMENTTHREADED};
            seen.typeBefore = ApartmentType();
            seen.refsBefore = spy.RefsNow(askedModel);
            call();
            seen.typeAfter = ApartmentType();
            seen.refsAfter = spy.RefsNow(askedModel);
            CoRevokeInitializeSpy(cookie);
            if (model != kNoCom)
                CoUninitialize();
        });
    caller.join();
}

struct Outcome : ComSeen
{
    int result = 0;
    std::string folder;
    bool userFinished = false;
    bool browserOnCallersThread = false;
    bool ownerDisabledWhileUp = false;
    bool ownerEnabledAtCall = true;
    bool ownerRepaintedWhileUp = false;
    bool ownerEnabledAfter = false;
    bool focusInOwnerAfter = false;
    bool focusOnItsControlAfter = false;
};

// On a fresh thread in the given state (a COINIT_ model, or kNoCom), the browser owned by a
// window of that thread, the target chosen in it.
Outcome BrowseFromThread(DWORD model, bool controlAsParent, const std::string& target)
{
    Outcome seen;
    OnThreadInComState(
        model, seen,
        [&]
        {
            const DWORD callerThread = GetCurrentThreadId();
            {
                OwnerWindow owner;
                const HWND hwndOwner = owner.Handle();
                int paintsWhenAsked = 0;
                User user({[&]
                           {
                               HWND browser = FindProcessFolderBrowser();
                               if (browser == nullptr)
                                   return false;
                               seen.browserOnCallersThread =
                                   GetWindowThreadProcessId(browser, nullptr) == callerThread;
                               seen.ownerDisabledWhileUp = !IsWindowEnabled(hwndOwner);
                               paintsWhenAsked = g_ownerPaints;
                               InvalidateRect(hwndOwner, nullptr, TRUE);
                               return true;
                           },
                           [&]
                           {
                               seen.ownerRepaintedWhileUp = g_ownerPaints > paintsWhenAsked;
                               return seen.ownerRepaintedWhileUp;
                           },
                           ChooseFolderAndAccept(target, nullptr, FindProcessFolderBrowser)});
                g_hWndOwner = hwndOwner;
                CPathPicker picker;
                seen.result =
                    picker.BrowseFolder(_T("Pick one"), ToText(target).c_str(), kBrowseFlags,
                                        controlAsParent ? owner.ButtonWnd() : owner.Wnd());
                seen.folder = FromText(picker.GetSelectedFolder());
                seen.ownerEnabledAtCall = g_bOwnerEnabledAtCall;
                seen.ownerEnabledAfter = IsWindowEnabled(hwndOwner) != FALSE;
                const HWND focus = GetFocus();
                seen.focusInOwnerAfter =
                    focus != nullptr && (focus == hwndOwner || IsChild(hwndOwner, focus));
                seen.focusOnItsControlAfter = focus == owner.Button();
                seen.userFinished = user.Join();
            }
        });
    return seen;
}

TEST(PickerApartment, BrowserAnswersWhateverTheCallersComAndLeavesItAsItWas)
{
    ImportHook browse("shell32.dll", "SHBrowseForFolderW",
                      reinterpret_cast<const void*>(&BrowseSeeingTheOwner));
    ASSERT_TRUE(browse.Installed());
    g_pBrowseHook = &browse;
    TempFolder base("pp_apartment", {}, {"chosen"});
    const std::string target = base.PathOf("chosen");
    const struct
    {
        const char* label;
        DWORD model;
        bool controlAsParent;
        bool ownThread;
    } cases[] = {
        {"a thread without COM", kNoCom, false, false},
        {"an apartment-threaded thread", COINIT_APARTMENTTHREADED, false, false},
        {"a multithreaded thread", COINIT_MULTITHREADED, false, true},
        // The window it is in is the one a modal dialog disables.
        {"a multithreaded thread, a control for parent", COINIT_MULTITHREADED, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const Outcome seen = BrowseFromThread(c.model, c.controlAsParent, target);
        EXPECT_TRUE(seen.userFinished) << "the browser was not up, or the owner not repainted";
        EXPECT_EQ(seen.result, IDOK);
        EXPECT_STRCASEEQ(seen.folder.c_str(), target.c_str());
        EXPECT_EQ(seen.browserOnCallersThread, !c.ownThread);
        // On a thread of its own the browser is called with the owner disabled already.
        EXPECT_TRUE(!c.ownThread || !seen.ownerEnabledAtCall);
        EXPECT_TRUE(seen.ownerDisabledWhileUp);
        EXPECT_TRUE(seen.ownerRepaintedWhileUp);
        EXPECT_TRUE(seen.ownerEnabledAfter);
        EXPECT_TRUE(seen.focusInOwnerAfter);
        // The browser's own loop gives the focus to the owner; the picker's, to the control
        // that had it.
        EXPECT_TRUE(!c.ownThread || seen.focusOnItsControlAfter);
        EXPECT_EQ(seen.typeAfter, seen.typeBefore);
        EXPECT_EQ(seen.refsAfter, seen.refsBefore) << "the caller's COM count changed";
    }
    g_pBrowseHook = nullptr;
}

// An item dialog of this process, on whichever thread runs it.
HWND FindProcessItemDialog()
{
    for (HWND dialog : TopLevelWindowsOf(GetCurrentProcessId()))
        if (IsWindowEnabled(dialog) && IsItemDialog(dialog))
            return dialog;
    return nullptr;
}

// The system's Open item dialog alone, shown on this thread as a careful caller would: COM
// initialised for it and uninitialised after. IDCANCEL once cancelled.
int ShowBareOpenDialog(HWND hwndOwner)
{
    const HRESULT hrInit = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int result = 0;
    IFileOpenDialog* dialog = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&dialog))))
    {
        result = dialog->Show(hwndOwner) == HRESULT_FROM_WIN32(ERROR_CANCELLED) ? IDCANCEL : 0;
        dialog->Release();
    }
    if (SUCCEEDED(hrInit))
        CoUninitialize();
    return result;
}

struct ItemOutcome : ComSeen
{
    int result = 0;
    std::string path;
    bool userFinished = false;
    bool dialogOnCallersThread = false;
};

// On a fresh thread in the given state, the item Open dialog owned by a window of that thread:
// the picker's, with the file's full path typed into it, or (bare) the system's own, shown with
// its own balanced initialisation and cancelled.
ItemOutcome OpenFromThread(DWORD model, const std::string& file, bool bare)
{
    ItemOutcome seen;
    OnThreadInComState(
        model, seen,
        [&]
        {
            const DWORD callerThread = GetCurrentThreadId();
            {
                OwnerWindow owner;
                User user({[&]
                           {
                               HWND dialog = FindProcessItemDialog();
                               if (dialog == nullptr)
                                   return false;
                               seen.dialogOnCallersThread =
                                   GetWindowThreadProcessId(dialog, nullptr) == callerThread;
                               if (!bare)
                                   SetItemNameText(dialog, ToWide(file));
                               PostCommand(dialog, bare ? IDCANCEL : IDOK);
                               return true;
                           }},
                          FindProcessItemDialog);
                if (bare)
                    seen.result = ShowBareOpenDialog(owner.Handle());
                else
                {
                    CPathPicker picker(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                                       nullptr, owner.Wnd());
                    picker.SetDialogStyle(CPathPicker::ItemDialog);
                    seen.result = picker.DoModal();
                    seen.path = FromText(picker.GetPathName());
                }
                seen.userFinished = user.Join();
            }
        });
    return seen;
}

// Wine's item dialog leaves one initialisation of its own on the thread that shows it: the bare
// system dialog, with its caller's initialisation balanced, leaves the count one higher (and a
// thread that had no COM with an apartment). The picker must leave no more than that on a
// thread that runs the dialog itself, and nothing at all on one that hands it to a thread of
// its own.
TEST(PickerApartment, ItemDialogAnswersWhateverTheCallersComAndLeavesItAsItWas)
{
    TempFolder base("pp_apartment_item", {"chosen.txt"});
    const std::string file = base.PathOf("chosen.txt");
    const struct
    {
        const char* label;
        DWORD model;
        bool ownThread;
    } cases[] = {
        {"a thread without COM", kNoCom, false},
        {"an apartment-threaded thread", COINIT_APARTMENTTHREADED, false},
        {"a multithreaded thread", COINIT_MULTITHREADED, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ItemOutcome system;
        if (!c.ownThread)
        {
            system = OpenFromThread(c.model, file, true);
            ASSERT_TRUE(system.userFinished) << "the system's own dialog was not up";
            ASSERT_EQ(system.result, IDCANCEL);
        }
        const ItemOutcome seen = OpenFromThread(c.model, file, false);
        EXPECT_TRUE(seen.userFinished) << "the item dialog was not up";
        EXPECT_EQ(seen.result, IDOK);
        EXPECT_STRCASEEQ(seen.path.c_str(), file.c_str());
        EXPECT_EQ(seen.dialogOnCallersThread, !c.ownThread);
        if (c.ownThread)
        {
            EXPECT_EQ(seen.typeAfter, seen.typeBefore);
            EXPECT_EQ(seen.refsAfter, seen.refsBefore) << "the caller's COM count changed";
        }
        else
        {
            EXPECT_EQ(seen.typeAfter, system.typeAfter);
            EXPECT_EQ(seen.refsAfter - seen.refsBefore, system.refsAfter - system.refsBefore)
                << "the picker left more COM on the thread than the system's dialog does";
        }
    }
}
} // namespace
