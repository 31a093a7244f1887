/*
 * Runs an icon count inside another process. The constructor writes the library's path into that
 * process, starts LoadLibraryA there through RunRemote and takes the module's base from the
 * thread's exit code; adding the entry's offset gives m_pEntry. Count then runs that entry in the
 * same way. When loading fails, m_pEntry stays null and Count returns -1.
 */
#include "bench/soak/RemoteIconCounter.h"

namespace soak
{
namespace
{
constexpr DWORD kRemoteWaitMs = 30000;
constexpr DWORD kNoResult = 0xFFFFFFFF;
} // namespace

RemoteIconCounter::RemoteIconCounter(DWORD processId, std::string libraryPath)
    : m_hProcess(OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION |
                                 PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ,
                             FALSE, processId))
{
    if (!m_hProcess)
        return;
    // The same library here tells where its entry lies within it.
    const HMODULE hLocal = LoadLibraryA(libraryPath.c_str());
    if (!hLocal)
        return;
    const auto* localEntry =
        reinterpret_cast<const BYTE*>(GetProcAddress(hLocal, "CountIconsThread"));
    // The offset is the same wherever the library is loaded: an entry at 0x10001230 in a module at
    // 0x10000000 gives 0x1230, and a remote base of 0x00A00000 then puts it at 0x00A01230.
    const auto offset = localEntry - reinterpret_cast<const BYTE*>(hLocal);

    void* remotePath = VirtualAllocEx(m_hProcess, nullptr, libraryPath.size() + 1,
                                      MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    DWORD remoteModule = 0;
    if (remotePath && localEntry &&
        WriteProcessMemory(m_hProcess, remotePath, libraryPath.c_str(), libraryPath.size() + 1,
                           nullptr))
    {
        // kernel32 lies at the same address in every process of a session.
        const auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
        remoteModule = RunRemote(loadLibrary, remotePath);
    }
    if (remotePath)
        VirtualFreeEx(m_hProcess, remotePath, 0, MEM_RELEASE);
    FreeLibrary(hLocal);
    // 0 is LoadLibraryA's own failure, and kNoResult means that the thread did not start or did
    // not end in time.
    if (remoteModule == 0 || remoteModule == kNoResult)
        return;
    // A 32-bit module handle is its base address, whole in the exit code.
    m_pEntry = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<BYTE*>(static_cast<UINT_PTR>(remoteModule)) + offset);
}

RemoteIconCounter::~RemoteIconCounter()
{
    if (m_hProcess)
        CloseHandle(m_hProcess);
}

DWORD RemoteIconCounter::RunRemote(LPTHREAD_START_ROUTINE entry, void* argument) const
{
    const HANDLE hThread = CreateRemoteThread(m_hProcess, nullptr, 0, entry, argument, 0, nullptr);
    if (!hThread)
        return kNoResult;
    DWORD code = kNoResult;
    if (WaitForSingleObject(hThread, kRemoteWaitMs) == WAIT_OBJECT_0)
        GetExitCodeThread(hThread, &code);
    CloseHandle(hThread);
    return code;
}

int RemoteIconCounter::Count() const
{
    if (!m_pEntry)
        return -1;
    const DWORD code = RunRemote(m_pEntry, nullptr);
    // The entry returns its count plus one: an exit code of 13 means 12 icons, and 0 means that it
    // could not count.
    return code == kNoResult || code == 0 ? -1 : static_cast<int>(code) - 1;
}
} // namespace soak
