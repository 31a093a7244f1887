// init_probe: runs the demo's own dialog class once, with the program's resources, and prints
// where its start goes as name=milliseconds pairs on one line. pp_bench's "probe" runs it.
#include "app/CDemoDlg.h"
#include "app/resource.h"
#include "bench/startup/ProbeLine.h"
#include "bench/startup/Stopwatch.h"
#include <pathpicker/framework/Afx.h>

#include <commctrl.h>

#include <string>

namespace
{
// The dialog loads its icon through the application object.
class CProbeApp : public CWinApp
{
};
CProbeApp theProbeApp;

constexpr UINT kProbeMessage = WM_APP + 1;
constexpr int kRepaints = 25;

// The demo's dialog, its steps timed: the attaching of the controls, the rest of OnInitDialog,
// the show, the first paint; then the median of full repaints and the decoration calls once more.
class CProbeDlg : public CDemoDlg
{
public:
    CProbeDlg(const bench::Stopwatch& clock, bench::ProbeLine& figures)
        : m_clock(clock), m_figures(figures)
    {
    }

    // When the constructor had returned, by the clock.
    double m_construct = 0;

protected:
    // As the demo's own, with the buttons and each label timed apart.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        bench::Stopwatch step;
        DDX_Control(pDX, IDOK, m_btnClose);
        DDX_Control(pDX, IDC_OPEN, m_btnOpen);
        DDX_Control(pDX, IDC_SAVE, m_btnSave);
        DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
        Step("attach_buttons", step);
        DDX_Control(pDX, IDC_EMAIL_LINK, m_lnkEmail);
        Step("attach_label1", step);
        DDX_Control(pDX, IDC_HOMEPAGE_LINK, m_lnkHomePage);
        Step("attach_label2", step);
    }

    // Records the step's time and starts the next.
    void Step(const char* name, bench::Stopwatch& step)
    {
        const double ms = step.ElapsedMs();
        m_figures.Record(name, ms);
        m_attached += ms;
        step.Restart();
    }

    BOOL OnInitDialog() override
    {
        const double entered = m_clock.ElapsedMs();
        m_figures.Record("create", entered - m_construct);
        const BOOL result = CDemoDlg::OnInitDialog();
        m_left = m_clock.ElapsedMs();
        m_figures.Record("decoration", m_left - entered - m_attached);
        // A posted message comes before any WM_PAINT.
        PostMessage(kProbeMessage);
        return result;
    }

    LRESULT OnProbe(WPARAM, LPARAM)
    {
        m_figures.Record("show", m_clock.ElapsedMs() - m_left);
        bench::Stopwatch step;
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        m_figures.Record("first_paint", step.ElapsedMs());
        m_figures.Record("repaint", bench::MedianRepaintMs(m_hWnd, kRepaints));

        CShadedButton* buttons[] = {&m_btnClose, &m_btnOpen, &m_btnSave, &m_btnBrowse};
        const UINT icons[] = {IDI_CLOSE, IDI_OPEN, IDI_SAVE, IDI_BROWSE};
        step.Restart();
        for (CShadedButton* button : buttons)
            button->SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, RGB(55, 55, 255));
        m_figures.Record("shade_again", step.ElapsedMs());
        step.Restart();
        for (int i = 0; i < 4; ++i)
            buttons[i]->SetIcons(icons[i], 0);
        m_figures.Record("icons_again", step.ElapsedMs());

        // Two platform steps of a label's attaching, alone: the help viewer loaded for its
        // cursor, and a tooltip window made and destroyed.
        step.Restart();
        char directory[MAX_PATH] = {};
        GetWindowsDirectoryA(directory, MAX_PATH);
        const std::string viewer = std::string(directory) + "\\winhlp32.exe";
        if (HMODULE hViewer = LoadLibraryA(viewer.c_str()))
        {
            LoadCursorA(hViewer, MAKEINTRESOURCEA(106));
            FreeLibrary(hViewer);
        }
        m_figures.Record("help_viewer_load", step.ElapsedMs());
        step.Restart();
        if (HWND hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                                        0, 0, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr))
            ::DestroyWindow(hTip);
        m_figures.Record("tooltip_create", step.ElapsedMs());
        EndDialog(IDCANCEL);
        return 0;
    }

private:
    const bench::Stopwatch& m_clock;
    bench::ProbeLine& m_figures;
    double m_attached = 0;
    double m_left = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDemoDlg)
ON_MESSAGE(kProbeMessage, OnProbe)
END_MESSAGE_MAP()
} // namespace

int main()
{
    bench::ProbeLine figures;
    figures.Record("to_main", bench::MsSinceProcessStart());
    bench::Stopwatch clock;
    {
        // The dialog's constructor loads the window icon.
        CProbeDlg dialog(clock, figures);
        dialog.m_construct = clock.ElapsedMs();
        figures.Record("construct", dialog.m_construct);
        if (dialog.DoModal() != IDCANCEL)
            return 1;
    }
    figures.Write();
    return 0;
}
