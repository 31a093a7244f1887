// soak pickers: the three picker dialogs opened and cancelled many times in
// this process, in turns: once through CPathPicker, once by calling the
// system's wide dialogs directly, as the picker does, with like records. What
// each way leaves behind tells what of any growth is the picker's and what is
// the system dialogs' own.
#include "bench/soak/CSoakShadeDlg.h"
#include "bench/soak/IconCount.h"
#include "bench/soak/ProcessProbe.h"
#include "bench/soak/SoakModes.h"
#include <pathpicker/picker/CPathPicker.h>

#include "tests/win/support/WindowDriver.h"

#include <cstdio>
#include <string>

namespace
{
const TCHAR kAllFilesFilter[] = _T("All files\0*.*\0");
const TCHAR kBrowseTitle[] = _T("Please select a destination folder");
const TCHAR kBrowseStart[] = _T("c:\\");
// What the picker hands the wide dialogs in the 8-bit form too.
const WCHAR kWideAllFilesFilter[] = L"All files\0*.*\0";
const WCHAR kWideBrowseTitle[] = L"Please select a destination folder";
constexpr UINT kCancelPeriodMs = 30;
constexpr int kBlocks = 4;
constexpr DWORD kSettleMs = 3000;

// As long as the demo's dialogs stay up when they are answered from another
// process: long enough for them to fill their lists and icons.
constexpr DWORD kShownMs = 150;

HWND g_hOwner = nullptr;
HWND g_hSeen = nullptr;
DWORD g_dwSeenAt = 0;
long g_nCancelled = 0;

BOOL CALLBACK CancelDialog(HWND hwnd, LPARAM)
{
    char name[16] = "";
    GetClassNameA(hwnd, name, sizeof name);
    if (hwnd == g_hOwner || std::string(name) != "#32770" || !IsWindowVisible(hwnd) ||
        !IsWindowEnabled(hwnd))
        return TRUE;
    if (hwnd != g_hSeen)
    {
        g_hSeen = hwnd;
        g_dwSeenAt = GetTickCount();
    }
    else if (GetTickCount() - g_dwSeenAt >= kShownMs)
    {
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        g_hSeen = nullptr;
        ++g_nCancelled;
    }
    return TRUE;
}

// Fires inside the dialogs' own modal loops.
void CALLBACK CancelTimer(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
}

int CALLBACK StartInFolder(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED)
        SendMessage(hwnd, BFFM_SETSELECTION, TRUE, lpData);
    return 0;
}

const DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT;
const DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
const UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;

void ThroughPicker(CWnd* pOwner, int kind)
{
    if (kind == 2)
    {
        CPathPicker picker;
        picker.BrowseFolder(kBrowseTitle, kBrowseStart, kBrowseFlags, pOwner);
        return;
    }
    CPathPicker picker(kind == 0, nullptr, nullptr, kind == 0 ? kOpenFlags : kSaveFlags,
                       kAllFilesFilter, pOwner);
    picker.DoModal();
}

// The same dialogs straight from the system, called as the picker calls them in either
// character form: the wide dialogs, with a record like the one it hands them (its owner, flags
// and filter, and the room it gives a multiple selection), and a folder browser set up by hand.
void Direct(CWnd* pOwner, int kind)
{
    if (kind == 2)
    {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
            return;
        WCHAR display[MAX_PATH] = L"";
        BROWSEINFOW info{};
        info.hwndOwner = pOwner->m_hWnd;
        info.pszDisplayName = display;
        info.lpszTitle = kWideBrowseTitle;
        info.ulFlags = kBrowseFlags;
        info.lpfn = StartInFolder;
        info.lParam = reinterpret_cast<LPARAM>(kBrowseStart);
        if (LPITEMIDLIST pidl = SHBrowseForFolderW(&info))
            CoTaskMemFree(pidl);
        CoUninitialize();
        return;
    }
    const bool open = kind == 0;
    std::wstring file(open ? CPathPicker::kWideMultiSelectBufferSize : MAX_PATH, L'\0');
    WCHAR title[MAX_PATH] = L"";
    OPENFILENAMEW record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = pOwner->m_hWnd;
    record.lpstrFilter = kWideAllFilesFilter;
    record.lpstrFile = file.data();
    record.nMaxFile = static_cast<DWORD>(file.size());
    record.lpstrFileTitle = title;
    record.nMaxFileTitle = MAX_PATH;
    record.Flags = (open ? kOpenFlags : kSaveFlags) | OFN_EXPLORER;
    if (open)
        GetOpenFileNameW(&record);
    else
        GetSaveFileNameW(&record);
}

struct Reading
{
    int gdi;
    int windows;
    int icons;
    long long commitKb;
    long long workingSetKb;
};

Reading Read(const soak::ProcessProbe& probe)
{
    const soak::MemoryFigures memory = probe.Memory();
    return {probe.GdiObjects(), probe.Windows(), soak::CountOwnIcons(),
            static_cast<long long>(memory.privateCommitted / 1024),
            static_cast<long long>(memory.workingSet / 1024)};
}

// Waits out what the dialogs free a moment after they close.
Reading Settled(const soak::ProcessProbe& probe)
{
    Reading last = Read(probe);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kSettleMs)
    {
        pp::test::PumpFor(200);
        const Reading now = Read(probe);
        if (now.gdi == last.gdi && now.windows == last.windows && now.icons == last.icons)
            return now;
        last = now;
    }
    return last;
}

struct Tally
{
    long runs = 0;
    Reading growth{};
};

void Add(Tally& t, const Reading& before, const Reading& after, long runs)
{
    t.runs += runs;
    t.growth.gdi += after.gdi - before.gdi;
    t.growth.windows += after.windows - before.windows;
    t.growth.icons += after.icons - before.icons;
    t.growth.commitKb += after.commitKb - before.commitKb;
    t.growth.workingSetKb += after.workingSetKb - before.workingSetKb;
}

void PrintTally(const char* way, const Tally& t)
{
    std::printf("%-20s %6ld runs: gdi %+d, windows %+d, icons %+d, committed %+lld KB, "
                "working set %+lld KB\n",
                way, t.runs, t.growth.gdi, t.growth.windows, t.growth.icons, t.growth.commitKb,
                t.growth.workingSetKb);
}
} // namespace

int soak::RunPickerSoak(int argc, char** argv)
{
    const long runs = Argument(argc, argv, 1, 100);
    CSoakShadeDlg owner;
    if (!owner.Open())
    {
        std::printf("FAIL: no owner window\n");
        return 1;
    }
    g_hOwner = owner.m_hWnd;
    SetTimer(nullptr, 0, kCancelPeriodMs, CancelTimer);
    soak::ProcessProbe probe(GetCurrentProcessId());

    using Way = void (*)(CWnd*, int);
    const struct
    {
        const char* name;
        Way way;
    } ways[] = {{"through CPathPicker", ThroughPicker}, {"system directly", Direct}};
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        for (const auto& w : ways)
            for (int kind = 0; kind < 3; ++kind)
                w.way(&owner, kind);

    long shown[2][3] = {};
    Tally tallies[2];
    const long perBlock = runs / kBlocks > 0 ? runs / kBlocks : 1;
    const DWORD start = GetTickCount();
    for (int block = 0; block < kBlocks; ++block)
        for (int w = 0; w < 2; ++w)
        {
            const Reading before = Settled(probe);
            for (long i = 0; i < perBlock; ++i)
                for (int kind = 0; kind < 3; ++kind)
                {
                    const long cancelled = g_nCancelled;
                    ways[w].way(&owner, kind);
                    shown[w][kind] += g_nCancelled - cancelled;
                }
            Add(tallies[w], before, Settled(probe), perBlock * 3);
        }
    std::printf("\n== picker dialogs, each way in turn ==\n");
    std::printf("dialogs cancelled: %ld in %lu ms\n", g_nCancelled, GetTickCount() - start);
    for (int w = 0; w < 2; ++w)
    {
        PrintTally(ways[w].name, tallies[w]);
        std::printf("%-20s dialogs cancelled: Open %ld, Save As %ld, folder browser %ld\n", "",
                    shown[w][0], shown[w][1], shown[w][2]);
    }
    // What the system dialogs keep themselves is allowed for, nothing beyond.
    const Reading& p = tallies[0].growth;
    const Reading& d = tallies[1].growth;
    const auto within = [](int picker, int direct) { return picker <= (direct > 0 ? direct : 0); };
    const bool ok =
        within(p.gdi, d.gdi) && within(p.windows, d.windows) && within(p.icons, d.icons);
    std::printf("%s: the picker keeps no GDI object, window or icon beyond what the system "
                "dialogs keep\n",
                ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
