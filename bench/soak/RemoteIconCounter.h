#pragma once

#include <windows.h>

#include <string>

namespace soak
{
// Counts the icons and cursors of another process from inside it: a library
// of ours is loaded there by a remote thread, and each count runs its entry
// on another remote thread whose exit code carries the figure.
class RemoteIconCounter
{
public:
    RemoteIconCounter(DWORD processId, std::string libraryPath);
    ~RemoteIconCounter();
    RemoteIconCounter(const RemoteIconCounter&) = delete;
    RemoteIconCounter& operator=(const RemoteIconCounter&) = delete;

    bool Ready() const { return m_pEntry != nullptr; }
    // -1 when no count could be made.
    int Count() const;

private:
    DWORD RunRemote(LPTHREAD_START_ROUTINE entry, void* argument) const;

    HANDLE m_hProcess = nullptr;
    LPTHREAD_START_ROUTINE m_pEntry = nullptr;
};
} // namespace soak
