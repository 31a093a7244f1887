// soak shade: calls a shaded button's SetShadeStyle and SetIcons many times on
// a shown dialog, passing the pointer over it now and then, and reads back
// what this process holds as it goes.
#include "bench/soak/CSoakShadeDlg.h"
#include "bench/soak/IconCount.h"
#include "bench/soak/ProcessProbe.h"
#include "bench/soak/SoakModes.h"
#include "bench/soak/SoakSeries.h"
#include "bench/soak/SoakShadeIds.h"

#include "tests/win/support/WindowDriver.h"

#include <cstdio>
#include <vector>

namespace
{
constexpr UINT kIconIds[] = {IDI_SOAK_OPEN, IDI_SOAK_SAVE, IDI_SOAK_BROWSE, IDI_SOAK_CLOSE};
constexpr std::size_t kWarmUpSamples = 2;
constexpr long kHoverEvery = 25;
// What a run exercises, a sum of these (all but the bare loads by default), so
// that a growth can be traced to the call that makes it. The bare loads are the
// loads SetIcons by id makes, without a button, to tell the system's share of
// a growth from the button's.
enum Part : unsigned
{
    PartShade = 1,
    PartIconsById = 2,
    PartIconsByHandle = 4,
    PartHover = 8,
    PartBareLoads = 16
};
constexpr unsigned kAllParts = PartShade | PartIconsById | PartIconsByHandle | PartHover;
// Flat: within two of the heap's 64 KB steps.
constexpr long long kFlatBytes = 128 * 1024;

class ShadeSoak
{
public:
    ShadeSoak()
        : m_probe(GetCurrentProcessId()), m_dwStart(GetTickCount()),
          m_hModule(GetModuleHandleA(nullptr))
    {
        for (UINT id : kIconIds)
            m_masters.push_back(static_cast<HICON>(
                LoadImageA(m_hModule, MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
    }
    ~ShadeSoak()
    {
        for (HICON h : m_masters)
            DestroyIcon(h);
    }

    bool MastersLoaded() const
    {
        for (HICON h : m_masters)
            if (!h)
                return false;
        return true;
    }

    soak::Sample Sample(const char* phase, long cycles)
    {
        soak::Sample s = soak::ReadSample(m_probe, m_dwStart, phase, cycles);
        s.icons = soak::CountOwnIcons();
        const HBRUSH hProbe = CreateSolidBrush(0);
        s.gdiSlot = static_cast<int>(reinterpret_cast<UINT_PTR>(hProbe) & 0xFFFF);
        DeleteObject(hProbe);
        m_samples.push_back(s);
        soak::PrintSample(s);
        return s;
    }

    // One call of each setter with values that move through every style and
    // both forms of SetIcons (by resource id, and by handles the button takes over).
    void Step(CShadedButton& button, long i)
    {
        const auto n = static_cast<unsigned>(i);
        if (m_nParts & PartShade)
            m_nFaceBytes = button.SetShadeStyle(
                n % 9, static_cast<BYTE>(n % 21), static_cast<BYTE>((n * 7) % 41),
                static_cast<BYTE>(n % 11), RGB((n * 37) & 0xFF, (n * 91) & 0xFF, (n * 13) & 0xFF));
        const UINT hot = kIconIds[n % 4];
        const UINT idle = n % 3 == 0 ? 0 : kIconIds[(n + 1) % 4];
        if (n % 2 == 0 && (m_nParts & PartIconsById))
            m_nIconStatus = button.SetIcons(hot, idle);
        else if (n % 2 == 1 && (m_nParts & PartIconsByHandle))
            m_nIconStatus = button.SetIcons(CopyIcon(m_masters[n % 4]),
                                            idle ? CopyIcon(m_masters[(n + 1) % 4]) : nullptr);
        if (n % 2 == 0 && (m_nParts & PartBareLoads))
            for (UINT id : {hot, idle})
                if (id)
                    DestroyIcon(static_cast<HICON>(LoadImageA(m_hModule, MAKEINTRESOURCEA(id),
                                                              IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
        if (m_nFaceBytes == 0 || m_nIconStatus != 0)
            ++m_nFailedCalls;
    }

    void Hover(HWND hwnd)
    {
        if (!(m_nParts & PartHover))
            return;
        RECT rc;
        GetWindowRect(hwnd, &rc);
        SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        pp::test::PumpFor(30);
        SetCursorPos(rc.right + 40, rc.bottom + 40);
        pp::test::PumpFor(30);
    }

    soak::ProcessProbe m_probe;
    std::vector<soak::Sample> m_samples;
    long m_nFailedCalls = 0;
    unsigned m_nParts = kAllParts;

private:
    DWORD m_dwStart;
    HMODULE m_hModule;
    std::vector<HICON> m_masters;
    DWORD m_nFaceBytes = 1;
    DWORD m_nIconStatus = 0;
};

bool SameCounts(const soak::Sample& a, const soak::Sample& b)
{
    return a.gdi == b.gdi && a.windows == b.windows && a.icons == b.icons;
}

void PrintCounts(const char* label, const soak::Sample& s)
{
    std::printf("%-26s gdi %d, windows %d, icons and cursors %d\n", label, s.gdi, s.windows,
                s.icons);
}
} // namespace

int soak::RunShadeSoak(int argc, char** argv)
{
    const long calls = Argument(argc, argv, 1, 1000);
    const auto parts = static_cast<unsigned>(Argument(argc, argv, 2, kAllParts));
    ShadeSoak soak;
    soak.m_nParts = parts;
    if (!soak.MastersLoaded())
    {
        std::printf("FAIL: the icons are not in the program's resources\n");
        return 1;
    }
    soak::PrintSampleHeader();
    // One dialog made, used and destroyed first: what the system makes once
    // per process (classes, the dialog font, common controls) stays out of the counts.
    {
        CSoakShadeDlg warmUp;
        if (!warmUp.Open())
        {
            std::printf("FAIL: the dialog could not be made\n");
            return 1;
        }
        soak.Step(warmUp.m_btnShaded, 1);
        soak.Hover(warmUp.m_btnShaded.m_hWnd);
    }
    pp::test::PumpFor(100);
    const soak::Sample before = soak.Sample("no dialog", 0);

    const DWORD start = GetTickCount();
    soak::Sample baseline, end;
    std::size_t runFirst = 0;
    {
        CSoakShadeDlg dlg;
        if (!dlg.Open())
        {
            std::printf("FAIL: the dialog could not be made\n");
            return 1;
        }
        CShadedButton& button = dlg.m_btnShaded;
        soak.Step(button, 0);
        soak.Hover(button.m_hWnd);
        soak.Sample("warm-up", 0);
        soak.Step(button, 1);
        soak.Hover(button.m_hWnd);
        baseline = soak.Sample("baseline", 1);
        runFirst = soak.m_samples.size() - 1;
        const long sampleEvery = calls >= 20 ? calls / 20 : 1;
        for (long i = 1; i <= calls; ++i)
        {
            soak.Step(button, i + 1);
            if (i % kHoverEvery == 0)
                soak.Hover(button.m_hWnd);
            else
                pp::test::PumpFor(0);
            if (i % sampleEvery == 0)
                soak.Sample("calls", i);
        }
        // The values of the baseline call again, so both readings hold the same images.
        soak.Step(button, 1);
        pp::test::PumpFor(100);
        end = soak.Sample("end", calls);
    }
    pp::test::PumpFor(100);
    const soak::Sample after = soak.Sample("destroyed", calls);
    const DWORD elapsed = GetTickCount() - start;

    std::printf("\n== shaded button soak (parts %u) ==\n", parts);
    std::printf("calls: SetShadeStyle %ld, SetIcons %ld (half by id, half by handle), pointer "
                "passes %ld, failed %ld; %lu ms\n",
                calls + 3, calls + 3, calls / kHoverEvery + 3, soak.m_nFailedCalls, elapsed);
    PrintCounts("counts with no dialog:", before);
    PrintCounts("counts at baseline:", baseline);
    PrintCounts("counts at end:", end);
    PrintCounts("counts after destroying:", after);
    const std::vector<soak::Sample> run(soak.m_samples.begin() + runFirst,
                                        soak.m_samples.end() - 1);
    const soak::Trend ws = soak::TrendAfterWarmUp(soak::WorkingSetSeries(run), kWarmUpSamples);
    const soak::Trend priv = soak::TrendAfterWarmUp(soak::PrivateSeries(run), kWarmUpSamples);
    std::printf(
        "working set from %lld KB to %lld KB after warm-up: growth %lld KB, highest +%lld KB\n",
        ws.start / 1024, ws.end / 1024, ws.growth / 1024, ws.maxRise / 1024);
    std::printf(
        "private     from %lld KB to %lld KB after warm-up: growth %lld KB, highest +%lld KB\n",
        priv.start / 1024, priv.end / 1024, priv.growth / 1024, priv.maxRise / 1024);

    bool ok = true;
    const auto check = [&](bool pass, const char* what)
    {
        std::printf("%s: %s\n", pass ? "PASS" : "FAIL", what);
        ok = ok && pass;
    };
    check(before.icons >= 0 && before.gdi >= 0, "icons and GDI objects could be counted");
    check(soak.m_nFailedCalls == 0, "every call succeeded");
    check(SameCounts(baseline, end), "counts at the end of the calls back to baseline");
    check(SameCounts(before, after), "counts after destroying the dialog back to no dialog");
    // The working set is reported, not judged: the system's own icon loading
    // grows it (run with parts 16 to see the loads alone do the same).
    check(priv.growth <= kFlatBytes, "committed private memory flat over the calls");
    return ok ? 0 : 1;
}
