#pragma once

#include <pathpicker/controls/image_button/CImageButton.h>
#include "tests/win/support/Canvas.h"
#include "tests/win/support/ControlProbes.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/WindowDriver.h"
#include "tests/win/support/ObjectCounts.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace imgbtn_test
{
using pp::test::Canvas;
using pp::test::GdiObjectCount;
using pp::test::Hex;
using pp::test::PumpFor;
using pp::test::Step;
using pp::test::ThreadWindowCount;

using ProbeButton = pp::test::ProbeImageButton;

// The test dialog: every BN_CLICKED the dialog's own map receives is logged
// with the check state the button had at that moment.
class TestDialog : public CDialog
{
public:
    TestDialog();
    ~TestDialog() override;

    // Modeless, shown, active; FALSE when the window could not be made.
    BOOL Open();

    struct Click
    {
        int id;
        BOOL checkedAtClick;
    };
    std::vector<Click> m_clicks;
    std::function<void(int)> m_onClick;
    // Dialog background brush colour (WM_CTLCOLORDLG), so a backdrop copy can
    // be told from the face.
    COLORREF m_crBackground = RGB(10, 160, 40);

    ProbeButton m_btnPlain;
    ProbeButton m_btnCheck;
    ProbeButton m_btnDefault;
    ProbeButton m_btnBlank;
    ProbeButton m_btnHidden;

    ProbeButton& Button(int id);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClickPlain();
    void OnClickCheck();
    void OnClickDefault();
    void OnClickBlank();
    void Record(int id);

    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_hBackground = nullptr;
};

// Paints the button through the dialog's WM_DRAWITEM into the canvas.
void DrawThroughDialog(TestDialog& dlg, CImageButton& button, Canvas& canvas, UINT itemState);
RECT ClientRectOf(HWND hwnd);

// Runs steps inside DoModal of the dialog, shown, then ends it with IDCANCEL.
void RunModal(TestDialog& dlg, std::vector<Step> steps);

} // namespace imgbtn_test
