// The finished demo as a user sees it: icons, shaded faces, links, read back
// from the screen of the real pathpicker.exe.
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/IconPicture.h"
#include "tests/win/support/RegisteredHandler.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace pp::test;

namespace
{
const char kEmailTarget[] = "mailto:maker@velbrook.example";
const char kHomePageTarget[] = "http://www.velbrook.example/";
const COLORREF kLinkBlue = RGB(0, 0, 238);

struct ButtonCase
{
    int id;
    int iconId;
    const char* name;
};
const ButtonCase kButtons[] = {
    {1000, 134, "Open"}, {1001, 132, "Save"}, {1004, 135, "Browse"}, {1, 133, "Close"}};

// The image of the icon made for loadSize, drawn at drawSize.
IconPicture LoadDemoIcon(int id, int loadSize = 32, int drawSize = 32)
{
    HMODULE module = LoadLibraryExA(DemoExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    IconPicture picture = PictureOfResourceIcon(module, id, loadSize, drawSize);
    FreeLibrary(module);
    return picture;
}

// A strip along the right edge of a button: no icon and no caption there.
RECT RightStrip(const ScreenCapture& shot, int top, int bottom)
{
    return {shot.Width() - 8, top, shot.Width() - 3, bottom};
}

// The longest run of one colour along any row, in pixels.
int LongestRowRun(const ScreenCapture& shot, COLORREF colour)
{
    int best = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0, run = 0; x < shot.Width(); ++x)
        {
            run = shot.At(x, y) == colour ? run + 1 : 0;
            best = std::max(best, run);
        }
    return best;
}

class DemoLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_demo.Started());
        // The pointer away from the dialog, so nothing starts out lit.
        MoveMouseTo({1, 1});
        SetForegroundWindow(m_demo.Dialog());
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == m_demo.Dialog(); }, 15000));
        ASSERT_TRUE(WaitUntilDrawn(m_demo.Dialog())) << "the dialog never settled on the screen";
    }

    HWND Button(int id) const { return m_demo.Control(id); }

    DemoProcess m_demo;
};
} // namespace

TEST_F(DemoLook, EachButtonShowsItsIconLeftOfItsCaption)
{
    for (const ButtonCase& b : kButtons)
    {
        SCOPED_TRACE(b.name);
        IconPicture icon = LoadDemoIcon(b.iconId);
        ASSERT_EQ(icon.size, 32);
        ScreenCapture shot = ScreenCapture::OfWindow(Button(b.id));
        std::optional<POINT> at = FindIcon(shot, icon);
        ASSERT_TRUE(at) << "icon " << b.iconId << " not found on the button";
        EXPECT_LT(at->x + 32, shot.Width() / 2) << "icon at x " << at->x;
        EXPECT_NEAR(at->y + 16, shot.Height() / 2, 2) << "icon at y " << at->y;
    }
}

TEST_F(DemoLook, CaptionShowsTheClosedFolderIcon)
{
    RECT window, client;
    GetWindowRect(m_demo.Dialog(), &window);
    GetClientRect(m_demo.Dialog(), &client);
    MapWindowPoints(m_demo.Dialog(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    ScreenCapture caption({window.left, window.top, window.right, client.top});
    // The caption's small icon: the 16-pixel image, or the 32-pixel one drawn small.
    const int small = GetSystemMetrics(SM_CXSMICON);
    auto shows = [&](int id)
    {
        return FindIcon(caption, LoadDemoIcon(id, small, small)).has_value() ||
               FindIcon(caption, LoadDemoIcon(id, 32, small)).has_value();
    };
    EXPECT_TRUE(shows(128)) << "icon 128 not in the caption";
    for (int other : {132, 133, 134, 135})
        EXPECT_FALSE(shows(other)) << "icon " << other << " in the caption";
}

TEST_F(DemoLook, FacesAreShadedBlueTintedAndMadeForTheirOwnSize)
{
    RECT open, close;
    GetWindowRect(Button(1000), &open);
    GetWindowRect(Button(1), &close);
    EXPECT_LT(close.right - close.left, open.right - open.left);
    for (const ButtonCase& b : kButtons)
    {
        SCOPED_TRACE(b.name);
        ScreenCapture shot = ScreenCapture::OfWindow(Button(b.id));
        const int h = shot.Height();
        double top = shot.Brightness(RightStrip(shot, 2, 8));
        double bottom = shot.Brightness(RightStrip(shot, h - 8, h - 2));
        EXPECT_GT(top, bottom) << "top rows " << top << ", bottom rows " << bottom;
        COLORREF middle = shot.At(shot.Width() - 5, h / 2);
        EXPECT_GT(GetBValue(middle), GetRValue(middle)) << std::hex << middle;
        // Generated for its own width: the face reaches the right edge.
        EXPECT_NE(shot.At(shot.Width() - 2, h / 2), GetSysColor(COLOR_BTNFACE));
    }
}

TEST_F(DemoLook, FaceIsLighterWhileThePointerIsOverIt)
{
    for (const ButtonCase& b : kButtons)
    {
        SCOPED_TRACE(b.name);
        ScreenCapture before = ScreenCapture::OfWindow(Button(b.id));
        RECT strip = RightStrip(before, 4, before.Height() - 4);
        RECT rc;
        GetWindowRect(Button(b.id), &rc);
        MoveMouseTo({rc.right - 12, (rc.top + rc.bottom) / 2});
        // The demo repaints in its own time.
        double lit = 0;
        PumpUntil(
            [&]
            {
                lit = ScreenCapture::OfWindow(Button(b.id)).Brightness(strip);
                return lit > before.Brightness(strip) + 10;
            },
            15000);
        EXPECT_GT(lit, before.Brightness(strip) + 10);
        MoveMouseTo({1, 1});
        double after = 0;
        PumpUntil(
            [&]
            {
                after = ScreenCapture::OfWindow(Button(b.id)).Brightness(strip);
                return std::abs(after - before.Brightness(strip)) <= 1;
            },
            15000);
        EXPECT_NEAR(after, before.Brightness(strip), 1);
    }
}

TEST_F(DemoLook, BothLinksAreUnderlinedBeforeAnyHover)
{
    for (int id : {1012, 1013})
    {
        SCOPED_TRACE(id);
        HWND label = m_demo.Control(id);
        RECT rc;
        GetClientRect(label, &rc);
        ScreenCapture shot = ScreenCapture::OfWindow(label);
        // The underline: one row of link colour across nearly the whole text.
        EXPECT_GT(LongestRowRun(shot, kLinkBlue), shot.Width() * 8 / 10)
            << "label " << shot.Width() << " px wide";
    }
}

TEST_F(DemoLook, HoveringALinkShowsItsTargetInATooltip)
{
    for (auto [id, target] : {std::pair{1012, kEmailTarget}, std::pair{1013, kHomePageTarget}})
    {
        SCOPED_TRACE(target);
        // One move onto the label, then stillness: the tooltip shows after its
        // initial delay, which every further move would restart.
        MoveMouseTo(CenterOf(m_demo.Control(id)));
        std::string shown;
        PumpUntil(
            [&]
            {
                for (HWND tip : TopLevelWindowsOf(m_demo.ProcessId(), "tooltips_class32"))
                    shown = WindowText(tip);
                return shown == target;
            },
            15000);
        EXPECT_EQ(shown, target);
        // Gone again before the next label, whose tooltip then shows after its own delay.
        MoveMouseTo({1, 1});
        EXPECT_TRUE(PumpUntil(
            [&] { return TopLevelWindowsOf(m_demo.ProcessId(), "tooltips_class32").empty(); },
            15000));
    }
}

TEST_F(DemoLook, ClickingALinkOpensItsTargetThroughTheShell)
{
    for (auto [id, target] : {std::pair{1012, kEmailTarget}, std::pair{1013, kHomePageTarget}})
    {
        SCOPED_TRACE(target);
        std::string scheme(target, std::string(target).find(':'));
        RegisteredHandler handler(scheme);
        ASSERT_TRUE(handler.Registered());
        ClickAt(CenterOf(m_demo.Control(id)));
        ASSERT_TRUE(handler.WaitForRecord(10000)) << "no handler started for " << scheme;
        EXPECT_NE(handler.Recorded().find(target), std::string::npos) << handler.Recorded();
        MoveMouseTo({1, 1});
    }
}
