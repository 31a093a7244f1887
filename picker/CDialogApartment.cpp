#include <pathpicker/picker/CDialogApartment.h>

#include <objbase.h>
#include <process.h>

#include <exception>
#include <memory>
#include <optional>

namespace
{
constexpr DWORD kApartmentModel = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;

// One CoUninitialize for the one initialisation that succeeded.
class ScopedComCount
{
public:
    ScopedComCount() = default;
    ~ScopedComCount() { CoUninitialize(); }
    ScopedComCount(const ScopedComCount&) = delete;
    ScopedComCount& operator=(const ScopedComCount&) = delete;
};

// The work and what became of it, shared with the apartment's thread.
struct ThreadWork
{
    HRESULT (*pfnWork)(void*);
    void* pWork;
    HRESULT result = E_UNEXPECTED;
    std::exception_ptr error;
};

unsigned __stdcall ApartmentThread(void* pShared)
{
    auto& shared = *static_cast<ThreadWork*>(pShared);
    try
    {
        const HRESULT hr = CoInitializeEx(nullptr, kApartmentModel);
        if (FAILED(hr))
        {
            shared.result = hr;
            return 0;
        }
        const ScopedComCount balance;
        shared.result = shared.pfnWork(shared.pWork);
    }
    catch (...)
    {
        shared.error = std::current_exception();
    }
    return 0;
}

// The work reads and writes the caller's stack: the thread is waited for whatever way the
// caller leaves.
struct JoinThread
{
    void operator()(HANDLE hThread) const
    {
        WaitForSingleObject(hThread, INFINITE);
        CloseHandle(hThread);
    }
};
using ThreadHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, JoinThread>;

// What a modal dialog does to its owner: the owner's top-level window disabled while it runs,
// enabled again before the focus goes back to it. One that was disabled already is left so.
class ScopedOwnerDisabled
{
public:
    explicit ScopedOwnerDisabled(HWND hwndOwner)
        : m_hWndTop(hwndOwner != nullptr && IsWindow(hwndOwner) ? GetAncestor(hwndOwner, GA_ROOT)
                                                                : nullptr),
          m_hWndFocus(GetFocus()),
          m_bWasActive(m_hWndTop != nullptr &&
                       (GetActiveWindow() == m_hWndTop || GetForegroundWindow() == m_hWndTop)),
          m_bDisabled(m_hWndTop != nullptr && !EnableWindow(m_hWndTop, FALSE))
    {
    }
    ~ScopedOwnerDisabled()
    {
        if (m_bDisabled && IsWindow(m_hWndTop))
            EnableWindow(m_hWndTop, TRUE);
        if (m_bWasActive && IsWindow(m_hWndTop))
        {
            SetForegroundWindow(m_hWndTop);
            SetActiveWindow(m_hWndTop);
        }
        // Activation puts the focus on the top window or its remembered control; the control
        // that had it before the dialog gets it back.
        if (m_hWndFocus != nullptr && IsWindow(m_hWndFocus) && IsWindowEnabled(m_hWndFocus) &&
            GetWindowThreadProcessId(m_hWndFocus, nullptr) == GetCurrentThreadId())
            SetFocus(m_hWndFocus);
    }
    ScopedOwnerDisabled(const ScopedOwnerDisabled&) = delete;
    ScopedOwnerDisabled& operator=(const ScopedOwnerDisabled&) = delete;

private:
    HWND m_hWndTop;
    HWND m_hWndFocus;
    bool m_bWasActive;
    bool m_bDisabled;
};

// This thread's messages dispatched until the thread ends, as a modal loop would; a WM_QUIT
// is kept for the caller's own loop.
void PumpUntilEnded(HANDLE hThread)
{
    std::optional<WPARAM> quit;
    for (;;)
    {
        const DWORD woken =
            MsgWaitForMultipleObjectsEx(1, &hThread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
            {
                quit = msg.wParam;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (quit)
        PostQuitMessage(static_cast<int>(*quit));
}
} // namespace

HRESULT CDialogApartment::RunWork(HWND hwndOwner, WorkFunction pfnWork, void* pWork)
{
    // S_OK: the thread had no COM and has an apartment now; S_FALSE: it had one. Either way
    // counted once, and given back once.
    const HRESULT hr = CoInitializeEx(nullptr, kApartmentModel);
    if (hr == RPC_E_CHANGED_MODE)
        return RunOnOwnThread(hwndOwner, pfnWork, pWork);
    if (FAILED(hr))
        return hr;
    const ScopedComCount balance;
    return pfnWork(pWork);
}

HRESULT CDialogApartment::RunOnOwnThread(HWND hwndOwner, WorkFunction pfnWork, void* pWork)
{
    ThreadWork shared{pfnWork, pWork, E_UNEXPECTED, {}};
    {
        const ScopedOwnerDisabled owner(hwndOwner);
        const ThreadHandle thread(reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 0, ApartmentThread, &shared, 0, nullptr)));
        if (!thread)
            return E_OUTOFMEMORY;
        PumpUntilEnded(thread.get());
    }
    if (shared.error)
        std::rethrow_exception(shared.error);
    return shared.result;
}
