#pragma once

#include <pathpicker/controls/shaded_button/CShadedButton.h>
#include "tests/win/support/Canvas.h"
#include "tests/win/support/ControlProbes.h"
#include "tests/win/support/WindowDriver.h"

#include <windows.h>

#include <array>
#include <string>

namespace shade_test
{
using pp::test::Canvas;
using pp::test::Hex;
using pp::test::PumpFor;

using pp::test::ProbeShadedButton;

// A modeless dialog from a template whose buttons from firstId on are shaded
// buttons.
class ShadeDialog : public CDialog
{
public:
    ShadeDialog(UINT nTemplate, int firstId, int count);
    ~ShadeDialog() override;

    // Shown and active; FALSE when the window could not be made.
    BOOL Open();

    std::array<ProbeShadedButton, 9> m_buttons;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    UINT m_nTemplate;
    int m_nFirstId;
    int m_nCount;
};

// The colour an image shows at (x, y from the top): its table entry for the
// stored pixel value, 8-bit images only.
COLORREF ImageColour(const CDibImage& image, int x, int y);
COLORREF TableColour(const CDibImage& image, int index);
RECT ScreenRectOf(HWND hwnd);
} // namespace shade_test
