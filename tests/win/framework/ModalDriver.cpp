/*
 * Advances a list of steps from a 20 ms thread timer, so that a test gets to act while a modal
 * loop holds the thread. The timer callback carries no context, so it finds its driver through
 * g_pActive; that allows one live driver at a time. The free functions at the end let a step find
 * a dialog box and read its text.
 */
#include "ModalDriver.h"

namespace
{
ModalDriver* g_pActive = nullptr;

struct FindBox
{
    HWND hWndOwner;
    HWND hWndExcept;
    HWND hWndFound;
};

BOOL CALLBACK FindBoxProc(HWND hWnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindBox*>(lParam);
    char szClass[16] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (hWnd == find->hWndExcept || ::lstrcmpA(szClass, "#32770") != 0 ||
        !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
        return TRUE;
    if (find->hWndOwner != nullptr && ::GetWindow(hWnd, GW_OWNER) != find->hWndOwner)
        return TRUE;
    find->hWndFound = hWnd;
    // FALSE ends the enumeration, so the first match wins.
    return FALSE;
}
} // namespace

ModalDriver::ModalDriver(std::vector<Step> steps, UINT nTimeoutMs)
    : m_steps(std::move(steps)), m_dwDeadline(::GetTickCount() + nTimeoutMs)
{
    g_pActive = this;
    m_nTimer = ::SetTimer(nullptr, 0, 20, &ModalDriver::OnTick);
}

ModalDriver::~ModalDriver()
{
    ::KillTimer(nullptr, m_nTimer);
    g_pActive = nullptr;
}

void CALLBACK ModalDriver::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pActive != nullptr)
        g_pActive->Tick();
}

void ModalDriver::Tick()
{
    // A step may run a nested loop (a message box) in which the timer fires again.
    if (m_bInTick)
        return;
    m_bInTick = true;
    // The signed difference stays right when the tick count wraps: a deadline of 0x00000010 seen
    // at 0xFFFFFFF0 gives -32, so it is not yet due.
    if (static_cast<LONG>(::GetTickCount() - m_dwDeadline) > 0 && !Finished())
    {
        m_bTimedOut = true;
        // Skipping past the last step makes Finished() true, so later ticks do not post the cancel
        // again.
        m_nNext = m_steps.size();
        if (m_hWndTarget != nullptr)
            ::PostMessageA(m_hWndTarget, WM_COMMAND, IDCANCEL, 0);
    }
    while (!Finished() && m_steps[m_nNext]())
        ++m_nNext;
    m_bInTick = false;
}

HWND FindDialogBox(HWND hWndOwner, HWND hWndExcept)
{
    FindBox find{hWndOwner, hWndExcept, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBoxProc, reinterpret_cast<LPARAM>(&find));
    return find.hWndFound;
}

std::string MessageBoxText(HWND hWndBox)
{
    char szText[512] = {};
    ::GetDlgItemTextA(hWndBox, 0xFFFF, szText, sizeof(szText));
    return szText;
}
