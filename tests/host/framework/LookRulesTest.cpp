#include <pathpicker/framework/DpiScale.h>
#include <pathpicker/framework/Palette.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <utility>

using namespace pathpicker;

TEST(ScaleToDpi, RoundsToTheNearestPixelAndKeepsThinLines)
{
    const Row<std::pair<int, int>, int> cases[] = {
        {"96 keeps every length", {13, 96}, 13},
        {"120: 1.25 times, 2.5 rounds up", {2, 120}, 3},
        {"144: one and a half", {5, 144}, 8},
        {"192: double", {32, 192}, 64},
        {"one pixel stays one at 120", {1, 120}, 1},
        {"one pixel is two at 192", {1, 192}, 2},
        {"a thin line never vanishes below 96", {1, 48}, 1},
        {"zero stays zero", {0, 192}, 0},
        {"negative lengths scale as positive ones", {-5, 144}, -8},
        {"a DPI of none counts as 96", {7, 0}, 7},
        {"a negative DPI counts as 96", {7, -120}, 7},
        {"no overflow for a large length", {100000000, 192}, 200000000},
    };
    ExpectRows(cases, [](std::pair<int, int> c) { return ScaleToDpi(c.first, c.second); });
}

TEST(ContrastRatio, FollowsTheWcagFormula)
{
    EXPECT_NEAR(ContrastRatio(RgbColour(0, 0, 0), RgbColour(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RgbColour(90, 90, 90), RgbColour(90, 90, 90)), 1.0, 1e-9);
    // Order does not matter, and a known pair: pure blue on black.
    EXPECT_NEAR(ContrastRatio(RgbColour(0, 0, 255), RgbColour(0, 0, 0)),
                ContrastRatio(RgbColour(0, 0, 0), RgbColour(0, 0, 255)), 1e-12);
    EXPECT_NEAR(ContrastRatio(RgbColour(0, 0, 255), RgbColour(0, 0, 0)), 2.44, 0.01);
}

TEST(RoleColour, ClassicKeepsTheFixedLinkColoursAndFollowsTheSystemElsewhere)
{
    SystemColours system;
    system.face = RgbColour(1, 2, 3);
    system.text = RgbColour(4, 5, 6);
    EXPECT_EQ(RoleColour(ColourRole::Face, ColourScheme::Classic, system), system.face);
    EXPECT_EQ(RoleColour(ColourRole::Text, ColourScheme::Classic, system), system.text);
    EXPECT_EQ(RoleColour(ColourRole::Link, ColourScheme::Classic, system), RgbColour(0, 0, 238));
    EXPECT_EQ(RoleColour(ColourRole::LinkVisited, ColourScheme::Classic, system),
              RgbColour(85, 26, 139));
    EXPECT_EQ(RoleColour(ColourRole::LinkHover, ColourScheme::Classic, system),
              RgbColour(255, 0, 0));
}

TEST(RoleColour, HighContrastTakesEveryColourFromTheSystem)
{
    SystemColours black;
    black.face = RgbColour(0, 0, 0);
    black.text = RgbColour(255, 255, 255);
    black.grayText = RgbColour(0, 255, 0);
    black.hotLight = RgbColour(255, 255, 0);
    black.highlight = RgbColour(0, 255, 255);
    const ColourRole roles[] = {ColourRole::Link, ColourRole::LinkVisited, ColourRole::LinkHover,
                                ColourRole::DisabledText, ColourRole::Text};
    for (ColourRole role : roles)
    {
        const Colour c = RoleColour(role, ColourScheme::HighContrast, black);
        EXPECT_TRUE(c == black.text || c == black.grayText || c == black.hotLight ||
                    c == black.highlight)
            << "role " << static_cast<int>(role) << " is no system colour: " << c;
        EXPECT_GE(ContrastRatio(c, black.face), 4.5) << "role " << static_cast<int>(role);
    }
}

TEST(RoleColour, DarkTextKeepsItsContrastAgainstTheDarkFace)
{
    const SystemColours system;
    const Colour face = RoleColour(ColourRole::Face, ColourScheme::Dark, system);
    const ColourRole texts[] = {ColourRole::Text, ColourRole::DisabledText, ColourRole::Link,
                                ColourRole::LinkVisited, ColourRole::LinkHover};
    for (ColourRole role : texts)
        EXPECT_GE(ContrastRatio(RoleColour(role, ColourScheme::Dark, system), face), 4.5)
            << "role " << static_cast<int>(role);
}
