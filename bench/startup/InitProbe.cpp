// init_probe: runs the demo's own dialog class once, with the program's resources, and prints
// where its start goes as name=milliseconds pairs on one line. pp_bench's "probe" runs it.
#include "app/CDemoDlg.h"
#include "app/resource.h"
#include "bench/startup/Stopwatch.h"
#include "framework/Afx.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

namespace
{
// The dialog loads its icon through the application object.
class CProbeApp : public CWinApp
{
};
CProbeApp theProbeApp;

constexpr UINT kProbeMessage = WM_APP + 1;

struct Figures
{
    double toMain = 0;
    double construct = 0;
    double create = 0;
    double ddxButtons = 0;
    double ddxFirstLabel = 0;
    double ddxSecondLabel = 0;
    double decoration = 0;
    double show = 0;
    double firstPaint = 0;
    double repaint = 0;
    double shadeAgain = 0;
    double iconsAgain = 0;
    double helpViewerLoad = 0;
    double tooltipCreate = 0;
};

// The demo's dialog, its steps timed: the attaching of the controls, the rest of OnInitDialog,
// the show, the first paint; then a second full repaint and the decoration calls once more.
class CProbeDlg : public CDemoDlg
{
public:
    CProbeDlg(const bench::Stopwatch& clock, Figures& figures) : m_clock(clock), m_figures(figures)
    {
    }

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
        m_figures.ddxButtons = step.ElapsedMs();
        step.Restart();
        DDX_Control(pDX, IDC_EMAIL_LINK, m_lnkEmail);
        m_figures.ddxFirstLabel = step.ElapsedMs();
        step.Restart();
        DDX_Control(pDX, IDC_HOMEPAGE_LINK, m_lnkHomePage);
        m_figures.ddxSecondLabel = step.ElapsedMs();
    }

    BOOL OnInitDialog() override
    {
        const double entered = m_clock.ElapsedMs();
        m_figures.create = entered - m_figures.construct;
        const BOOL result = CDemoDlg::OnInitDialog();
        m_left = m_clock.ElapsedMs();
        m_figures.decoration = m_left - entered - m_figures.ddxButtons - m_figures.ddxFirstLabel -
                               m_figures.ddxSecondLabel;
        // A posted message comes before any WM_PAINT.
        PostMessage(kProbeMessage);
        return result;
    }

    LRESULT OnProbe(WPARAM, LPARAM)
    {
        m_figures.show = m_clock.ElapsedMs() - m_left;
        bench::Stopwatch step;
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        m_figures.firstPaint = step.ElapsedMs();
        step.Restart();
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        m_figures.repaint = step.ElapsedMs();

        CShadedButton* buttons[] = {&m_btnClose, &m_btnOpen, &m_btnSave, &m_btnBrowse};
        const UINT icons[] = {IDI_CLOSE, IDI_OPEN, IDI_SAVE, IDI_BROWSE};
        step.Restart();
        for (CShadedButton* button : buttons)
            button->SetShadeStyle(CShadedButton::ShadeHorizontalBump, 8, 20, 5, RGB(55, 55, 255));
        m_figures.shadeAgain = step.ElapsedMs();
        step.Restart();
        for (int i = 0; i < 4; ++i)
            buttons[i]->SetIcons(icons[i], 0);
        m_figures.iconsAgain = step.ElapsedMs();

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
        m_figures.helpViewerLoad = step.ElapsedMs();
        step.Restart();
        if (HWND hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                                        0, 0, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr))
            ::DestroyWindow(hTip);
        m_figures.tooltipCreate = step.ElapsedMs();
        EndDialog(IDCANCEL);
        return 0;
    }

private:
    const bench::Stopwatch& m_clock;
    Figures& m_figures;
    double m_left = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDemoDlg)
ON_MESSAGE(kProbeMessage, OnProbe)
END_MESSAGE_MAP()
} // namespace

int main()
{
    Figures figures;
    figures.toMain = bench::MsSinceProcessStart();
    bench::Stopwatch clock;
    {
        CProbeDlg dialog(clock, figures);
        figures.construct = clock.ElapsedMs();
        if (dialog.DoModal() != IDCANCEL)
            return 1;
    }
    std::printf("to_main=%.3f construct=%.3f create=%.3f attach_buttons=%.3f "
                "attach_label1=%.3f attach_label2=%.3f decoration=%.3f show=%.3f first_paint=%.3f "
                "repaint=%.3f "
                "shade_again=%.3f icons_again=%.3f help_viewer_load=%.3f tooltip_create=%.3f\n",
                figures.toMain, figures.construct, figures.create, figures.ddxButtons,
                figures.ddxFirstLabel, figures.ddxSecondLabel, figures.decoration, figures.show,
                figures.firstPaint, figures.repaint, figures.shadeAgain, figures.iconsAgain,
                figures.helpViewerLoad, figures.tooltipCreate);
    return 0;
}
