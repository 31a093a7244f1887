#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace soak
{
struct MemoryFigures
{
    std::size_t workingSet = 0;
    std::size_t peakWorkingSet = 0;
    // What the system reports as the process's private bytes.
    std::size_t privateUsage = 0;
    // Committed private pages, summed region by region from the address space.
    std::size_t privateCommitted = 0;
};

// Reads the object counts and memory of a process (this one or another)
// from outside, without its help.
class ProcessProbe
{
public:
    explicit ProcessProbe(DWORD processId);

    bool Opened() const { return m_hProcess != nullptr; }
    bool Alive() const;

    // GDI objects by their type byte in the handle table; empty when the
    // table cannot be read.
    std::map<int, int> GdiObjectsByType() const;
    int GdiObjects() const;
    // Top-level and child windows of the process, hidden ones included.
    int Windows() const;
    // Classes of those windows with their counts, for telling what grew.
    std::map<std::string, int> WindowsByClass() const;
    // Kernel handles (files, events, threads, keys ...).
    int KernelHandles() const;
    MemoryFigures Memory() const;
    // Where the GDI handle table lies in the process's address space.
    const unsigned char* GdiTableAddress() const;

private:
    struct HandleCloser
    {
        void operator()(HANDLE h) const { CloseHandle(h); }
    };

    DWORD m_dwProcessId;
    std::unique_ptr<void, HandleCloser> m_hProcess;
};

// The name of a GDI type byte of the handle table, learnt from objects of
// each kind made here and looked up in this process's own table.
std::string GdiTypeName(int type);

// Milliseconds a window's thread takes to answer a sent message, or -1 when
// it does not answer within the time given.
long AnswerTime(HWND hwnd, DWORD timeoutMs);
} // namespace soak
