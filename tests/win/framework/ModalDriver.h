#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Runs steps from a thread timer while a modal loop runs: each tick calls the
// current step until it returns true, then moves on. After the last step, or
// when the time is up, the driver stops; a modal loop left running is then
// ended by posting IDCANCEL to hWndTarget's result.
class ModalDriver
{
public:
    using Step = std::function<bool()>;

    explicit ModalDriver(std::vector<Step> steps, UINT nTimeoutMs = 8000);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Finished() const { return m_nNext >= m_steps.size(); }
    bool TimedOut() const { return m_bTimedOut; }

    // Dialog whose loop gets IDCANCEL on time-out.
    HWND m_hWndTarget = nullptr;

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    UINT_PTR m_nTimer = 0;
    DWORD m_dwDeadline;
    bool m_bTimedOut = false;
    bool m_bInTick = false;
};

// The visible, enabled top-level #32770 window owned by hWndOwner (any owner
// when nullptr) other than hWndExcept, or nullptr.
HWND FindDialogBox(HWND hWndOwner, HWND hWndExcept = nullptr);
// The text of a message box's static 0xFFFF.
std::string MessageBoxText(HWND hWndBox);
