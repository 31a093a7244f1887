/*
 * Tests how a dialog's start position is chosen: whether its template leaves the position open,
 * where the centred corner falls, and how style and position are read from raw template bytes.
 * ReadDialogTemplateOrigin fills in a style, x and y, the same three values that
 * DialogWantsCentring judges.
 */
#include <pathpicker/framework/DialogPlacement.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pathpicker;

// Each refused row differs from the first in one thing, a coordinate or a style bit, so each is
// shown to be enough by itself.
TEST(DialogCentring, OnlyATemplateAtZeroWithoutPlacementStyleIsCentred)
{
    struct Case
    {
        const char* label;
        unsigned long style;
        int x, y;
        bool want;
    } cases[] = {
        {"demo template", 0x90C800C0, 0, 0, true},
        {"own position", 0x90C800C0, 10, 0, false},
        {"own vertical position", 0x90C800C0, 0, 5, false},
        {"DS_CENTER centres itself", 0x90C800C0 | kDsCenter, 0, 0, false},
        {"DS_CENTERMOUSE", 0x90C800C0 | kDsCenterMouse, 0, 0, false},
        {"DS_ABSALIGN means the corner", 0x90C800C0 | kDsAbsAlign, 0, 0, false},
    };
    ForEachRow(cases,
               [&](const auto& c) { EXPECT_EQ(c.want, DialogWantsCentring(c.style, c.x, c.y)); });
}

// Half the size, truncated, is taken from the middle of centre: 441 / 2 is 220 and 640 - 220 is
// 420. The result is then held inside the screen: at the right edge 1240 - 200 is 1040, pulled
// back to 1280 - 400 = 880. A dialog larger than the area starts at its top left corner.
TEST(DialogCentring, CentredThenKeptInsideTheArea)
{
    const Rect screen{0, 0, 1280, 1024};
    struct Case
    {
        const char* label;
        int width, height;
        Rect centre;
        int x, y;
    } cases[] = {
        {"on the screen", 440, 130, screen, 420, 447},
        {"odd size truncates", 441, 131, screen, 420, 447},
        {"on an owner", 100, 50, {100, 100, 300, 200}, 150, 125},
        {"owner at the right edge", 400, 100, {1200, 0, 1280, 100}, 880, 0},
        {"owner above the top", 100, 100, {0, -500, 200, -300}, 50, 0},
        {"larger than the area", 2000, 2000, screen, 0, 0},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   const Point p = CentredTopLeft({c.width, c.height}, c.centre, screen);
                   EXPECT_EQ(c.x, p.x);
                   EXPECT_EQ(c.y, p.y);
               });
}

TEST(DialogTemplate, HeaderFieldsOfBothLayouts)
{
    // Extended: version 1, 0xFFFF, help id, ex-style, style, count, x, y.
    const std::vector<unsigned char> extended = {
        0x01, 0x00, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,    0x04, 0x00, 0xC0,
        0x00, 0xC8, 0x90, 0x06, 0x00, 0xFE, 0xFF, 0x07, 0x00, 0x20, 0x01, 0x3E, 0x00};
    DialogTemplateOrigin origin{};
    ASSERT_TRUE(ReadDialogTemplateOrigin(extended.data(), extended.size(), origin));
    EXPECT_EQ(0x90C800C0ul, origin.style);
    // Positions are signed 16-bit values, low byte first: 0xFE 0xFF is -2.
    EXPECT_EQ(-2, origin.x);
    EXPECT_EQ(7, origin.y);

    // Plain: style, ex-style, count, x, y.
    const std::vector<unsigned char> plain = {0xC0, 0x08, 0xC8, 0x80, 0,    0,    0,    0,
                                              0x02, 0x00, 0x0A, 0x00, 0x14, 0x00, 0x64, 0x00};
    ASSERT_TRUE(ReadDialogTemplateOrigin(plain.data(), plain.size(), origin));
    EXPECT_EQ(0x80C808C0ul, origin.style);
    EXPECT_EQ(10, origin.x);
    EXPECT_EQ(20, origin.y);

    // In the plain layout y ends after 14 bytes, so 13 is one too few; 3 does not even hold the
    // style.
    for (unsigned long size : {0ul, 3ul, 13ul})
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(ReadDialogTemplateOrigin(plain.data(), size, origin));
    }
    // The extended y takes bytes 20 and 21, so a size of 21 cuts it in half.
    EXPECT_FALSE(ReadDialogTemplateOrigin(extended.data(), 21, origin));
    EXPECT_FALSE(ReadDialogTemplateOrigin(nullptr, 100, origin));
}
