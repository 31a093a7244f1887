/*
 * Cancels a multiple-selection Open dialog when its list of names would not fit the record's
 * buffer. The constructor hooks the current thread and makes itself that thread's current guard;
 * the hook subclasses the dialog on activation. The window procedure then measures the selection
 * at each OK click, and either passes the click on or turns it into a cancel and records the
 * refusal. Guards on one thread must end in the reverse order of their construction.
 */
#include <pathpicker/picker/CSelectionSizeGuard.h>

#include <pathpicker/picker/SelectionBound.h>

#include <commctrl.h>
#include <dlgs.h>

#include <cwchar>
#include <string>

using namespace pathpicker;

namespace
{
// A hook procedure takes no data of its own: the guard that is standing on this thread.
thread_local CSelectionSizeGuard* t_pGuard = nullptr;

// The dialog's own class, holding the file name box.
bool IsFileDialog(HWND hwnd)
{
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    return std::wcscmp(className, L"#32770") == 0 && GetDlgItem(hwnd, cmb13) != nullptr;
}
} // namespace

CSelectionSizeGuard::CSelectionSizeGuard(BOOL bOpenDialog, const OPENFILENAMEW& record)
    : m_nCapacity(record.nMaxFile),
      m_nDefExtLength(record.lpstrDefExt != nullptr ? std::wcslen(record.lpstrDefExt) : 0),
      m_pOuter(t_pGuard)
{
    // Without a hook the answers stay FALSE and 0, and an enclosing guard remains the thread's
    // current one.
    if (!bOpenDialog || (record.Flags & OFN_ALLOWMULTISELECT) == 0)
        return;
    m_hook.reset(SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId()));
    if (m_hook)
        t_pGuard = this;
}

CSelectionSizeGuard::~CSelectionSizeGuard()
{
    Release();
    if (m_hook)
        t_pGuard = m_pOuter;
}

BOOL CSelectionSizeGuard::HasRefused() const
{
    return m_bRefused;
}

DWORD CSelectionSizeGuard::RefusedNameCount() const
{
    return m_nRefusedNames;
}

LRESULT CALLBACK CSelectionSizeGuard::OnCbt(int code, WPARAM wParam, LPARAM lParam)
{
    // The dialog is activated once its controls exist.
    if (code == HCBT_ACTIVATE && t_pGuard != nullptr && t_pGuard->m_hWndDialog == nullptr)
    {
        const auto hwnd = reinterpret_cast<HWND>(wParam);
        if (IsFileDialog(hwnd))
            t_pGuard->Watch(hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CSelectionSizeGuard::Watch(HWND dialog)
{
    // The handle is kept only when the subclass took hold, so after a failure the next activation
    // can try again.
    if (SetWindowSubclass(dialog, DialogProc, 0, reinterpret_cast<DWORD_PTR>(this)))
        m_hWndDialog = dialog;
}

void CSelectionSizeGuard::Release()
{
    if (m_hWndDialog != nullptr && IsWindow(m_hWndDialog))
        RemoveWindowSubclass(m_hWndDialog, DialogProc, 0);
    m_hWndDialog = nullptr;
}

LRESULT CALLBACK CSelectionSizeGuard::DialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR data)
{
    auto* const pGuard = reinterpret_cast<CSelectionSizeGuard*>(data);
    if (message == WM_NCDESTROY)
    {
        // The subclass comes off before the window is gone, and forgetting the handle keeps the
        // destructor from acting on a later window that reuses it.
        pGuard->Release();
    }
    else if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
    {
        const std::size_t names = pGuard->OverflowingNames(hwnd);
        if (names == 0)
            return DefSubclassProc(hwnd, message, wParam, lParam);
        // The dialog's own cancel, so that it tidies up as after the user's.
        pGuard->m_bRefused = TRUE;
        pGuard->m_nRefusedNames = static_cast<DWORD>(names);
        // Sent down the subclass chain, not to the window, so this procedure does not see it
        // again.
        return DefSubclassProc(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

std::size_t CSelectionSizeGuard::OverflowingNames(HWND dialog) const
{
    const LRESULT folder = SendMessageW(dialog, CDM_GETFOLDERPATH, 0, 0);
    const LRESULT nameBox = SendMessageW(dialog, CDM_GETSPEC, 0, 0);
    // An error or an empty answer to either query counts as fitting, so the click goes through.
    if (folder <= 0 || nameBox <= 0)
        return 0;
    std::wstring text(static_cast<std::size_t>(nameBox) + 1, L'\0');
    if (SendMessageW(dialog, CDM_GETSPEC, static_cast<WPARAM>(text.size()),
                     reinterpret_cast<LPARAM>(text.data())) <= 0)
        return 0;
    // Drops the NUL and any padding, so that they are not measured as part of the names.
    text.resize(std::wcslen(text.c_str()));
    // The size given for the folder counts its NUL.
    const bool overflows = picker::SelectionListLength(static_cast<std::size_t>(folder) - 1, text,
                                                       m_nDefExtLength) > m_nCapacity;
    return overflows ? picker::SelectionNameCount(text) : 0;
}
