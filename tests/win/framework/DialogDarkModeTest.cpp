// A dialog of the framework's that enables dark mode, with a plain static text in it: what the
// screen shows of the static where the user's programs are dark, and where they are not.
#include "FrameworkTestIds.h"

#include "tests/win/support/ModelessDialog.h"
#include "tests/win/support/SchemeSettings.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"
#include <pathpicker/framework/Afx.h>
#include <pathpicker/framework/Palette.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

using namespace pp::test;
using pathpicker::ColourRole;
using pathpicker::ColourScheme;

namespace
{
// The static's background (its top-left pixel, left of the letters) and its least contrast
// against its lightest pixel, a core of the letters on a dark face.
struct StaticLook
{
    COLORREF background = 0;
    COLORREF lightest = 0;
};

StaticLook LookOfStatic(std::optional<DWORD> appsUseLightTheme, bool bEnable)
{
    const AppsTheme theme(appsUseLightTheme);
    ParkPointer();
    CDialog dlg(IDD_TEST_CENTRED);
    dlg.EnableDarkMode(bEnable ? TRUE : FALSE);
    StaticLook look;
    if (!OpenModeless(dlg, IDD_TEST_CENTRED) || !WaitUntilDrawn(dlg.m_hWnd))
        return look;
    const ScreenCapture shot = ScreenCapture::OfWindow(GetDlgItem(dlg.m_hWnd, IDC_TEST_LABEL));
    look.background = shot.At(0, 0);
    double most = -1;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
        {
            const double ratio = pathpicker::ContrastRatio(shot.At(x, y), look.background);
            if (ratio > most)
            {
                most = ratio;
                look.lightest = shot.At(x, y);
            }
        }
    dlg.DestroyWindow();
    return look;
}
} // namespace

TEST(DialogDarkMode, APlainStaticIsDarkAndReadableWhereTheUserIsDark)
{
    const pathpicker::SystemColours system;
    const StaticLook dark = LookOfStatic(0, true);
    EXPECT_EQ(dark.background, RoleColour(ColourRole::Face, ColourScheme::Dark, system));
    EXPECT_EQ(dark.lightest, RoleColour(ColourRole::Text, ColourScheme::Dark, system));
    EXPECT_GE(pathpicker::ContrastRatio(dark.lightest, dark.background),
              pathpicker::kReadableContrast);
}

TEST(DialogDarkMode, NotEnabledOrNotAskedForTheStaticIsAsBefore)
{
    const StaticLook before = LookOfStatic(std::nullopt, false);
    EXPECT_EQ(before.background, GetSysColor(COLOR_BTNFACE));
    for (const auto& [label, value, bEnable] :
         {std::tuple{"enabled, the user's programs light", std::optional<DWORD>(1), true},
          std::tuple{"the user's programs dark, not enabled", std::optional<DWORD>(0), false}})
    {
        SCOPED_TRACE(label);
        const StaticLook look = LookOfStatic(value, bEnable);
        EXPECT_EQ(look.background, before.background);
        EXPECT_EQ(look.lightest, before.lightest);
    }
}
