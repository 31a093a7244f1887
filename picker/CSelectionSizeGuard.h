#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <memory>
#include <type_traits>

// While it lives, stands between the user and the Open dialog of a multiple selection that the
// calling thread shows: when OK is pressed (the button or Enter), it asks the dialog how long
// the list it is about to write would be, and when that does not fit the record's buffer it
// cancels the dialog instead. Wine writes a whole list without heeding nMaxFile, over whatever
// memory follows the buffer; Windows heeds it, and its dialog may answer none of the queries,
// in which case the guard lets OK through. No hook of the record's: on Windows one forces the
// old-style dialog.
class CSelectionSizeGuard
{
public:
    // Stands guard only for an Open dialog whose record allows a multiple selection.
    CSelectionSizeGuard(BOOL bOpenDialog, const OPENFILENAMEW& record);
    ~CSelectionSizeGuard();
    CSelectionSizeGuard(const CSelectionSizeGuard&) = delete;
    CSelectionSizeGuard& operator=(const CSelectionSizeGuard&) = delete;

    // TRUE once the guard has cancelled a dialog whose list would not have fitted.
    BOOL HasRefused() const;
    // How many names the name box held when the guard cancelled; 0 before.
    DWORD RefusedNameCount() const;

private:
    struct Unhook
    {
        void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
    };

    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
    void Watch(HWND dialog);
    void Release();
    // The names in the name box when their list would not fit, else 0.
    std::size_t OverflowingNames(HWND dialog) const;

    DWORD m_nCapacity;
    std::size_t m_nDefExtLength;
    std::unique_ptr<std::remove_pointer_t<HHOOK>, Unhook> m_hook;
    HWND m_hWndDialog = nullptr;
    BOOL m_bRefused = FALSE;
    DWORD m_nRefusedNames = 0;
    // The guard of an enclosing DoModal on this thread, active again once this one ends.
    CSelectionSizeGuard* m_pOuter;
};
