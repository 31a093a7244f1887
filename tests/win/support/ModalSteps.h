#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace pp::test
{
// Runs steps from a thread timer, which fires inside whatever modal loop the test thread waits
// in (DoModal, a system dialog, a message box). A step acts on what is up and returns true once
// it is done; until then it is tried again at the next tick. One step a tick, so the loop
// handles what a step queued before the next one looks.
//
// When the steps are not done in time, IDCANCEL is posted to the target when one is set, else
// to every visible dialog of the thread, at each tick until the modal call returns.
class ModalSteps
{
public:
    using Step = std::function<bool()>;

    explicit ModalSteps(std::vector<Step> steps, DWORD timeoutMs = 20000);
    ~ModalSteps();
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;

    bool Finished() const { return m_next == m_steps.size(); }
    bool TimedOut() const { return m_bTimedOut; }
    std::size_t StepsDone() const { return m_next; }

    // The window whose loop gets IDCANCEL on time-out.
    HWND m_hWndTarget = nullptr;

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    DWORD m_deadline;
    bool m_bTimedOut = false;
    bool m_bInTick = false;
    UINT_PTR m_nTimer;
};

using Step = ModalSteps::Step;
} // namespace pp::test
