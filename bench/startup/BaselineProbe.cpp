// baseline_probe: the baseline's dialog box with the same steps timed as init_probe times in
// the demo's, printed as name=milliseconds pairs on one line. pp_bench's "probe" runs it.
#include "bench/startup/Stopwatch.h"

#include <windows.h>

#include <cstdio>

namespace
{
constexpr int kDialogTemplate = 102;
constexpr UINT kProbeMessage = WM_APP + 1;

struct Figures
{
    // Restarted in main just before the dialog box is made, so create and show leave out the
    // process start.
    bench::Stopwatch clock;
    double toMain = 0;
    double create = 0;
    double show = 0;
    double firstPaint = 0;
    double repaint = 0;
    // Clock reading at WM_INITDIALOG, from which show is counted; it is not printed.
    double left = 0;
};

// With left at 12 ms and the clock at 15.5 ms, show is 3.5 ms. The first redraw invalidates
// nothing, so it times only the painting still pending; the second invalidates every window and
// its background, so it times a complete repaint.
void TimePaints(HWND hwnd, Figures& figures)
{
    figures.show = figures.clock.ElapsedMs() - figures.left;
    bench::Stopwatch step;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    figures.firstPaint = step.ElapsedMs();
    step.Restart();
    RedrawWindow(hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    figures.repaint = step.ElapsedMs();
}

INT_PTR CALLBACK ProbeDialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    // Null for messages that arrive before WM_INITDIALOG, which stores the pointer; the probe
    // message is posted only after that.
    auto* figures = reinterpret_cast<Figures*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (message)
    {
    case WM_INITDIALOG:
        figures = reinterpret_cast<Figures*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, lParam);
        figures->create = figures->clock.ElapsedMs();
        figures->left = figures->create;
        // A posted message comes before any WM_PAINT.
        PostMessageA(hwnd, kProbeMessage, 0, 0);
        return TRUE;
    case kProbeMessage:
        TimePaints(hwnd, *figures);
        // IDCANCEL tells main that the paints were timed; any other result, such as a dialog that
        // could not be made, prints no figures and exits with 1.
        EndDialog(hwnd, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}
} // namespace

int main()
{
    Figures figures;
    figures.toMain = bench::MsSinceProcessStart();
    figures.clock.Restart();
    if (DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kDialogTemplate), nullptr,
                        ProbeDialogProc, reinterpret_cast<LPARAM>(&figures)) != IDCANCEL)
        return 1;
    std::printf("to_main=%.3f create=%.3f show=%.3f first_paint=%.3f repaint=%.3f\n",
                figures.toMain, figures.create, figures.show, figures.firstPaint, figures.repaint);
    return 0;
}
