#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

// Runs work that needs a single-threaded COM apartment (the shell's folder browser, the item
// dialogs) whatever COM state the calling thread is in, and leaves that state as it was: the
// apartment, and the count of its initialisations.
// - A thread without COM gets an apartment for the call, removed again after it.
// - An apartment-threaded thread runs the work as it is; its count goes up and down once.
// - A multithreaded thread cannot enter a single-threaded apartment, and a dialog run in it
//   fails or hangs: the work runs on a thread of its own, in an apartment of its own, while
//   the caller's thread waits as a modal dialog's loop does. The owner is disabled and the
//   caller's thread dispatches its messages meanwhile, so its windows stay painted; then the
//   owner is enabled again and gets the focus back. A WM_QUIT that arrives meanwhile is posted
//   again once the work is done.
// An exception the work throws reaches the caller, on the caller's thread.
class CDialogApartment
{
public:
    // fn takes no arguments and returns an HRESULT, or nothing (taken as S_OK). Returns what
    // fn returned, or the failure that kept it from running (COM or a thread refused).
    // hwndOwner: the window the work's dialog is owned by, or null.
    template <typename Fn> static HRESULT Run(HWND hwndOwner, Fn&& fn)
    {
        using Work = std::remove_reference_t<Fn>;
        return RunWork(hwndOwner, &Invoke<Work>,
                       const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
    }

private:
    using WorkFunction = HRESULT (*)(void* pWork);

    template <typename Work> static HRESULT Invoke(void* pWork)
    {
        Work& work = *static_cast<Work*>(pWork);
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>)
        {
            work();
            return S_OK;
        }
        else
        {
            return work();
        }
    }

    static HRESULT RunWork(HWND hwndOwner, WorkFunction pfnWork, void* pWork);
    static HRESULT RunOnOwnThread(HWND hwndOwner, WorkFunction pfnWork, void* pWork);
};
