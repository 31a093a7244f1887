#include "tests/win/support/ModalSteps.h"

#include "tests/win/support/WindowDriver.h"

namespace pp::test
{
namespace
{
ModalSteps* g_pActive = nullptr;

constexpr UINT kTickMs = 20;
} // namespace

ModalSteps::ModalSteps(std::vector<Step> steps, DWORD timeoutMs)
    : m_steps(std::move(steps)), m_deadline(GetTickCount() + timeoutMs),
      m_nTimer(SetTimer(nullptr, 0, kTickMs, OnTick))
{
    g_pActive = this;
}

ModalSteps::~ModalSteps()
{
    KillTimer(nullptr, m_nTimer);
    g_pActive = nullptr;
}

void CALLBACK ModalSteps::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pActive != nullptr)
        g_pActive->Tick();
}

void ModalSteps::Tick()
{
    // A step may run a nested loop (a message box) in which the timer fires again.
    if (m_bInTick || Finished())
        return;
    m_bInTick = true;
    // Cancelled again each tick: closing one dialog may uncover the one it came from.
    if (static_cast<LONG>(GetTickCount() - m_deadline) > 0)
    {
        m_bTimedOut = true;
        if (m_hWndTarget != nullptr)
            PostMessageA(m_hWndTarget, WM_COMMAND, IDCANCEL, 0);
        else
            for (HWND dialog : ThreadDialogs())
                PostCommand(dialog, IDCANCEL);
    }
    else if (m_steps[m_next]())
    {
        ++m_next;
    }
    m_bInTick = false;
}
} // namespace pp::test
