/*
 * Reads a process's object counts and memory from outside, through one process handle opened in
 * the constructor. GDI objects come from the handle table: GdiTableAddress finds it through the
 * PEB, GdiObjectsByType copies it and tallies the type bytes, and GdiObjects adds up the tally.
 * Windows are counted by walking the window tree, and private memory by walking the address space.
 * Two free functions stand beside the class, one to name type bytes and one to time a window's
 * answer.
 */
#include "bench/soak/ProcessProbe.h"

#include "tests/win/support/WindowDriver.h"

#include <psapi.h>
#include <winternl.h>

#include <vector>

namespace soak
{
namespace
{
// Wine keeps the GDI handle table in the process's own memory and points the
// PEB's GdiSharedHandleTable at it: 0x10000 entries of 24 bytes, the object
// type at byte 14, 0 for a free entry. The process probed is of this build's
// word size, so its PEB is laid out as ours.
struct GdiTableLayout
{
    std::size_t pebOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    std::size_t entries = 0x10000;
    std::size_t entrySize = 24;
    std::size_t typeOffset = 14;
};
constexpr GdiTableLayout kGdiTable;

using QueryInformationProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
} // namespace

// SYNCHRONIZE is needed for the wait in Alive, and PROCESS_VM_READ for copying the GDI table. If
// the process cannot be opened the handle stays null, which Opened reports.
ProcessProbe::ProcessProbe(DWORD processId)
    : m_dwProcessId(processId),
      m_hProcess(
          OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, processId))
{
}

// A process handle becomes signalled when the process ends, so a wait of zero that times out means
// it is still running.
bool ProcessProbe::Alive() const
{
    return m_hProcess && WaitForSingleObject(m_hProcess.get(), 0) == WAIT_TIMEOUT;
}

// Takes two steps: NtQueryInformationProcess gives the address of the PEB, then the pointer stored
// in it at 0xF8 (64-bit) or 0x94 (32-bit) is read across. The result is an address in the probed
// process and may be dereferenced here only if that is this process.
const unsigned char* ProcessProbe::GdiTableAddress() const
{
    const auto query = reinterpret_cast<QueryInformationProcess>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    if (!query)
        return nullptr;
    PROCESS_BASIC_INFORMATION basic{};
    if (query(m_hProcess.get(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return nullptr;
    const unsigned char* table = nullptr;
    const auto* slot =
        reinterpret_cast<const unsigned char*>(basic.PebBaseAddress) + kGdiTable.pebOffset;
    if (!ReadProcessMemory(m_hProcess.get(), slot, &table, sizeof table, nullptr))
        return nullptr;
    return table;
}

// Copies the whole table, 0x10000 * 24 = 1,572,864 bytes, in a single read and then looks at one
// byte per entry: for entry 2 that is byte 2 * 24 + 14 = 62.
std::map<int, int> ProcessProbe::GdiObjectsByType() const
{
    std::map<int, int> byType;
    const unsigned char* address = GdiTableAddress();
    if (!address)
        return byType;
    std::vector<unsigned char> table(kGdiTable.entries * kGdiTable.entrySize);
    if (!ReadProcessMemory(m_hProcess.get(), address, table.data(), table.size(), nullptr))
        return byType;
    for (std::size_t i = 0; i < kGdiTable.entries; ++i)
        if (const int type = table[i * kGdiTable.entrySize + kGdiTable.typeOffset])
            ++byType[type];
    return byType;
}

int ProcessProbe::GdiObjects() const
{
    const std::map<int, int> byType = GdiObjectsByType();
    // An empty map stands for a table that could not be read, so it gives -1 and not a count of 0.
    if (byType.empty())
        return -1;
    int total = 0;
    for (const auto& [type, count] : byType)
        total += count;
    return total;
}

std::map<std::string, int> ProcessProbe::WindowsByClass() const
{
    std::map<std::string, int> byClass;
    for (HWND top : pp::test::TopLevelWindowsOf(m_dwProcessId, nullptr, false))
    {
        ++byClass[pp::test::ClassName(top)];
        for (HWND child : pp::test::Descendants(top))
            ++byClass[pp::test::ClassName(child)];
    }
    return byClass;
}

int ProcessProbe::Windows() const
{
    int total = 0;
    for (const auto& [name, count] : WindowsByClass())
        total += count;
    return total;
}

int ProcessProbe::KernelHandles() const
{
    DWORD count = 0;
    // A live process holds some handle; Wine 8 answers 0 for every process.
    if (!GetProcessHandleCount(m_hProcess.get(), &count) || count == 0)
        return -1;
    return static_cast<int>(count);
}

MemoryFigures ProcessProbe::Memory() const
{
    MemoryFigures figures;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(m_hProcess.get(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters))
    {
        figures.workingSet = counters.WorkingSetSize;
        figures.peakWorkingSet = counters.PeakWorkingSetSize;
        figures.privateUsage = counters.PrivateUsage;
    }
    const unsigned char* address = nullptr;
    MEMORY_BASIC_INFORMATION region{};
    // The walk goes from region to region and ends when VirtualQueryEx has no region left to
    // describe.
    while (VirtualQueryEx(m_hProcess.get(), address, &region, sizeof region) == sizeof region)
    {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            figures.privateCommitted += region.RegionSize;
        const auto* next =
            static_cast<const unsigned char*>(region.BaseAddress) + region.RegionSize;
        // An address that does not grow has wrapped at the top of the address space, and going on
        // would walk the same regions again.
        if (next <= address)
            break;
        address = next;
    }
    return figures;
}

std::string GdiTypeName(int type)
{
    // Built on the first call and kept, so the sample objects are made only once.
    static const std::map<int, std::string> names = []
    {
        ProcessProbe self(GetCurrentProcessId());
        const unsigned char* address = self.GdiTableAddress();
        std::map<int, std::string> found;
        if (!address)
            return found;
        // The table is this process's own, so it can be read directly. The low 16 bits of a handle
        // are its index: 0x000A0045 gives entry 0x45 = 69, whose type is at byte 69 * 24 + 14 =
        // 1670.
        const auto typeOf = [address](HGDIOBJ h)
        {
            return address[(reinterpret_cast<UINT_PTR>(h) & 0xFFFF) * kGdiTable.entrySize +
                           kGdiTable.typeOffset];
        };
        const HDC dc = CreateCompatibleDC(nullptr);
        const HRGN region = CreateRectRgn(0, 0, 1, 1);
        const HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
        const HFONT font = CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        const HBRUSH brush = CreateSolidBrush(0);
        const HPEN pen = CreatePen(PS_SOLID, 1, 0);
        const std::pair<HGDIOBJ, const char*> kinds[] = {{dc, "DC"},         {region, "region"},
                                                         {bitmap, "bitmap"}, {font, "font"},
                                                         {brush, "brush"},   {pen, "pen"}};
        for (const auto& [h, name] : kinds)
        {
            // Kinds that share a type byte are joined with a slash, so that a later one does not
            // replace an earlier one.
            std::string& entry = found[typeOf(h)];
            entry += entry.empty() ? name : std::string("/") + name;
        }
        DeleteDC(dc);
        for (HGDIOBJ h :
             {static_cast<HGDIOBJ>(region), static_cast<HGDIOBJ>(bitmap),
              static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(pen)})
            DeleteObject(h);
        return found;
    }();
    const auto it = names.find(type);
    return it != names.end() ? it->second : "other";
}

// WM_NULL asks for no work, so the time is what the thread needs to get round to its messages.
// GetTickCount moves in steps of several milliseconds, so a quick answer often reads as 0.
long AnswerTime(HWND hwnd, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs,
                             &result))
        return -1;
    return static_cast<long>(GetTickCount() - start);
}
} // namespace soak
