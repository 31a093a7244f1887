#include "tests/win/support/ModalSteps.h"

#include "tests/win/support/WindowDriver.h"

#include <vector>

namespace pp::test
{
namespace
{
// Several may run at once (a box answered while a dialog is driven): each tick finds its own.
std::vector<ModalSteps*> g_active;

constexpr UINT kTickMs = 20;
} // namespace

ModalSteps::ModalSteps(std::vector<Step> steps, DWORD timeoutMs)
    : m_steps(std::move(steps)), m_deadline(GetTickCount() + timeoutMs),
      m_nTimer(SetTimer(nullptr, 0, kTickMs, OnTick))
{
    g_active.push_back(this);
}

ModalSteps::~ModalSteps()
{
    KillTimer(nullptr, m_nTimer);
    std::erase(g_active, this);
}

void CALLBACK ModalSteps::OnTick(HWND, UINT, UINT_PTR id, DWORD)
{
    for (ModalSteps* steps : g_active)
        if (steps->m_nTimer == id)
        {
            steps->Tick();
            return;
        }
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
