/*
 * Tests the rules that decide how things look: lengths scaled to a DPI, the contrast ratio of two
 * colours, and the colour a role gets in the classic, high-contrast and dark schemes.
 * ContrastRatio is checked against known values, and the scheme tests then use it with
 * kReadableContrast to judge what RoleColour returns. The high-contrast tests share one table of
 * system colours, partly addressed by index.
 */
#include <pathpicker/framework/DpiScale.h>
#include <pathpicker/framework/Palette.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <utility>

using namespace pathpicker;

TEST(ScaleToDpi, RoundsToTheNearestPixelAndKeepsThinLines)
{
    // The result is length * DPI / 96 with halves away from zero: 5 * 144 / 96 is 7.5 and gives 8,
    // -5 gives -8. 100000000 * 192 does not fit 32 bits, so the product needs a wider type.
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
    // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance, so black and white
    // give 1.05 / 0.05 = 21, the largest there is.
    EXPECT_NEAR(ContrastRatio(RgbColour(0, 0, 0), RgbColour(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RgbColour(90, 90, 90), RgbColour(90, 90, 90)), 1.0, 1e-9);
    // Order does not matter, and a known pair: pure blue on black.
    EXPECT_NEAR(ContrastRatio(RgbColour(0, 0, 255), RgbColour(0, 0, 0)),
                ContrastRatio(RgbColour(0, 0, 0), RgbColour(0, 0, 255)), 1e-12);
    // Pure blue has a luminance of 0.0722, and 0.1222 / 0.05 is 2.44.
    EXPECT_NEAR(ContrastRatio(RgbColour(0, 0, 255), RgbColour(0, 0, 0)), 2.44, 0.01);
}

TEST(RoleColour, ClassicKeepsTheFixedLinkColoursAndFollowsTheSystemElsewhere)
{
    SystemColours system;
    // Face and text get values that differ from each other, so a swapped field or a built-in
    // colour would fail the comparison.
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

namespace
{
// The high-contrast and dark tests both loop over this list, so a role added here is held to the
// readable contrast in both.
constexpr ColourRole kTextRoles[] = {ColourRole::Text, ColourRole::DisabledText, ColourRole::Link,
                                     ColourRole::LinkVisited, ColourRole::LinkHover};

struct NamedScheme
{
    const char* label;
    SystemColours colours;
};

// Builds a scheme from six colours, with window the same as face and windowText the same as text,
// so a contrast against the face holds for the window too.
SystemColours Scheme(Colour face, Colour text, Colour gray, Colour highlight, Colour highlightText,
                     Colour hotLight)
{
    SystemColours s;
    s.face = s.window = face;
    s.text = s.windowText = text;
    s.grayText = gray;
    s.highlight = highlight;
    s.highlightText = highlightText;
    s.hotLight = hotLight;
    return s;
}

// The high-contrast schemes Windows ships, and two a user could make, whose usual colours fail.
const NamedScheme kHighContrastSchemes[] = {
    {"High Contrast Black",
     Scheme(RgbColour(0, 0, 0), RgbColour(255, 255, 255), RgbColour(63, 242, 63),
            RgbColour(26, 235, 255), RgbColour(0, 0, 0), RgbColour(255, 255, 0))},
    {"High Contrast White",
     Scheme(RgbColour(255, 255, 255), RgbColour(0, 0, 0), RgbColour(96, 0, 0),
            RgbColour(55, 0, 110), RgbColour(255, 255, 255), RgbColour(0, 0, 159))},
    {"High Contrast #1",
     Scheme(RgbColour(0, 0, 0), RgbColour(255, 255, 0), RgbColour(0, 255, 0), RgbColour(0, 0, 255),
            RgbColour(255, 255, 255), RgbColour(128, 128, 255))},
    {"High Contrast #2",
     Scheme(RgbColour(0, 0, 0), RgbColour(0, 255, 0), RgbColour(255, 255, 255),
            RgbColour(0, 0, 255), RgbColour(255, 255, 255), RgbColour(128, 128, 255))},
    {"black with a dark blue hot-track and a dim gray",
     Scheme(RgbColour(0, 0, 0), RgbColour(255, 255, 255), RgbColour(64, 64, 64),
            RgbColour(0, 0, 128), RgbColour(255, 255, 255), RgbColour(0, 0, 255))},
    {"white with a yellow hot-track and a pale highlight",
     Scheme(RgbColour(255, 255, 255), RgbColour(0, 0, 0), RgbColour(128, 128, 128),
            RgbColour(200, 230, 255), RgbColour(0, 0, 0), RgbColour(255, 255, 0))},
};

// Compares by value and leaves out face and window. A scheme's highlightText may still equal its
// face, as in High Contrast Black, so the caller checks the contrast as well.
bool IsSystemTextColour(Colour c, const SystemColours& s)
{
    for (Colour sys : {s.text, s.windowText, s.grayText, s.highlight, s.highlightText, s.hotLight})
        if (c == sys)
            return true;
    return false;
}
} // namespace

// Both conditions are needed: a readable colour could be one the user's scheme does not have, and
// a system colour could be lost on the face.
TEST(RoleColour, HighContrastTextIsASystemColourReadableOnTheFace)
{
    ForEachRow(kHighContrastSchemes,
               [](const NamedScheme& row)
               {
                   const SystemColours& s = row.colours;
                   EXPECT_EQ(RoleColour(ColourRole::Face, ColourScheme::HighContrast, s), s.face);
                   for (ColourRole role : kTextRoles)
                   {
                       const Colour c = RoleColour(role, ColourScheme::HighContrast, s);
                       // std::hex comes after the role, so the role prints in decimal and the
                       // colour in hex.
                       EXPECT_TRUE(IsSystemTextColour(c, s))
                           << "role " << int(role) << " is no system colour: " << std::hex << c;
                       EXPECT_GE(ContrastRatio(c, s.face), kReadableContrast)
                           << "role " << int(role) << " colour " << std::hex << c;
                   }
               });
}

TEST(RoleColour, HighContrastTakesTheUsualSystemColourWhileItIsReadable)
{
    // Taken by position in the table, so a scheme inserted ahead of these would change which one
    // each name means.
    const SystemColours& black = kHighContrastSchemes[0].colours;
    const SystemColours& dim = kHighContrastSchemes[4].colours;
    const SystemColours& pale = kHighContrastSchemes[5].colours;
    // A usual colour is kept while it is readable against the face, else a text colour takes its
    // place. Blue on black reaches only 2.44, yellow on white about 1.07 and the mid gray on white
    // about 3.95, so kReadableContrast has to lie above 3.95 for these rows to hold.
    const Row<std::pair<ColourRole, const SystemColours*>, Colour> cases[] = {
        {"the link is the hot-track colour", {ColourRole::Link, &black}, black.hotLight},
        {"a visited link keeps it", {ColourRole::LinkVisited, &black}, black.hotLight},
        {"hover is the highlight", {ColourRole::LinkHover, &black}, black.highlight},
        {"a disabled caption is the gray text", {ColourRole::DisabledText, &black}, black.grayText},
        {"a dark blue hot-track gives way to the window text",
         {ColourRole::Link, &dim},
         dim.windowText},
        {"a dim gray gives way to the text colour", {ColourRole::DisabledText, &dim}, dim.text},
        {"a dark highlight gives way to the text", {ColourRole::LinkHover, &dim}, dim.text},
        {"a yellow hot-track on white gives way to the window text",
         {ColourRole::Link, &pale},
         pale.windowText},
        {"a mid gray on white gives way to the text colour",
         {ColourRole::DisabledText, &pale},
         pale.text},
    };
    ExpectRows(cases, [](std::pair<ColourRole, const SystemColours*> c)
               { return RoleColour(c.first, ColourScheme::HighContrast, *c.second); });
}

// Five roles on three backgrounds: a shaded face runs from FaceShadow to FaceLight, so text that
// reads well on the plain face alone would not do.
TEST(RoleColour, DarkTextIsReadableOnTheFaceAndAcrossTheShadedRange)
{
    const SystemColours system;
    const Colour backgrounds[] = {RoleColour(ColourRole::Face, ColourScheme::Dark, system),
                                  RoleColour(ColourRole::FaceShadow, ColourScheme::Dark, system),
                                  RoleColour(ColourRole::FaceLight, ColourScheme::Dark, system)};
    for (ColourRole role : kTextRoles)
        for (Colour background : backgrounds)
            EXPECT_GE(ContrastRatio(RoleColour(role, ColourScheme::Dark, system), background),
                      kReadableContrast)
                << "role " << int(role) << " on " << std::hex << background;
    // Dark whatever the system's colours: a light classic scheme does not leak in.
    EXPECT_EQ(RoleColour(ColourRole::Face, ColourScheme::Dark, kHighContrastSchemes[1].colours),
              RoleColour(ColourRole::Face, ColourScheme::Dark, system));
}
