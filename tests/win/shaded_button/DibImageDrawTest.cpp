/*
 * Draws CDibImage objects on a Canvas and reads the pixels back, so the stored table and pixel
 * values are checked by the colours they produce. Each canvas starts in a sentinel colour, which
 * tells untouched pixels from painted ones. The tests go from 8-bit placement through the 1-, 4-
 * and 24-bit depths to a copy of a blended image, then to images or devices that cannot be drawn.
 */
#include "ShadeHarness.h"

#include <pathpicker/framework/CException.h>

#include <gtest/gtest.h>

namespace
{
using namespace shade_test;

// Differs from every table colour of Entry, where red 1 comes with green 254.
constexpr COLORREF kSentinel = RGB(1, 2, 3);

// Red is the index itself, so no two entries are alike: Entry(23) is RGB(23, 232, 161).
COLORREF Entry(int i)
{
    return RGB(i, 255 - i, (i * 7) & 0xFF);
}

TEST(DibImageDraw, PutsTheTableColoursOnTheDeviceUnconverted)
{
    // 5 wide: each stored row carries 3 bytes of padding.
    CDibImage dib;
    ASSERT_NE(dib.Create(5, 3, 8), nullptr);
    for (int i = 0; i < 256; ++i)
        dib.SetPaletteColor(i, GetRValue(Entry(i)), GetGValue(Entry(i)), GetBValue(Entry(i)));
    // The loop below stores 0 to 24 in the visible pixels, so Entry(255) on the canvas would
    // betray one it missed.
    dib.FillPixels(0xFF);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            dib.SetPixelValue(x, y, BYTE(10 * y + x));

    Canvas canvas(20, 20, kSentinel);
    ::SetStretchBltMode(canvas.Dc(), HALFTONE);
    EXPECT_TRUE(dib.Draw(canvas.Dc(), 4, 6));
    // The mode was set to HALFTONE beforehand, so this value can only come from Draw.
    EXPECT_EQ(::GetStretchBltMode(canvas.Dc()), COLORONCOLOR) << "left set on the device";
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const bool inside = x >= 4 && x < 9 && y >= 6 && y < 9;
            // Rows count from the top: canvas (6, 7) is image pixel (2, 1), value 12.
            const COLORREF want = inside ? Entry(10 * (y - 6) + (x - 4)) : kSentinel;
            ASSERT_EQ(canvas.At(x, y), want) << "at " << x << "," << y << " got "
                                             << Hex(canvas.At(x, y)) << ", want " << Hex(want);
        }
}

TEST(DibImageDraw, PackedAndTrueColourDepthsDrawAsTheyAreStored)
{
    const struct
    {
        const char* label;
        WORD bits;
    } cases[] = {{"1-bit", 1}, {"4-bit", 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CDibImage dib;
        // With 9 pixels a 1-bit row runs into a second byte, and x = 8 is its first bit.
        dib.Create(9, 2, c.bits);
        dib.SetPaletteColor(0, 0, 0, 0);
        dib.SetPaletteColor(1, 255, 255, 255);
        dib.FillPixels(0);
        dib.SetPixelValue(8, 0, 1);
        dib.SetPixelValue(3, 1, 1);
        Canvas canvas(9, 2, kSentinel);
        ASSERT_TRUE(dib.Draw(canvas.Dc(), 0, 0));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 9; ++x)
            {
                const bool lit = (x == 8 && y == 0) || (x == 3 && y == 1);
                EXPECT_EQ(canvas.At(x, y), lit ? RGB(255, 255, 255) : RGB(0, 0, 0))
                    << "at " << x << "," << y;
            }
    }

    CDibImage rgb;
    rgb.Create(2, 1, 24);
    rgb.FillPixels(0);
    // There is no table at this depth, so the colour is written straight into the pixel bytes.
    BYTE* px = rgb.GetBits();
    px[0] = 0x30; // blue, green, red
    px[1] = 0x20;
    px[2] = 0x10;
    Canvas canvas(2, 1, kSentinel);
    ASSERT_TRUE(rgb.Draw(canvas.Dc(), 0, 0));
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(RGB(0x10, 0x20, 0x30)));
}

// The image's own blend and copy, as a caller other than the shaded button
// meets them: the copy draws the blended table.
TEST(DibImageDraw, ACopyDrawsTheBlendedTable)
{
    CDibImage source;
    ASSERT_NE(source.Create(3, 2, 8), nullptr);
    for (int i = 0; i < 256; ++i)
        source.SetPaletteColor(i, 192, 192, 192);
    source.SetPaletteColor(1, 20, 60, 250);
    source.FillPixels(0);
    source.SetPixelValue(2, 1, 1);
    source.BlendPalette(0x00FF3737, 5);

    CDibImage copy;
    // Each row of 3 pixels is padded to 4 bytes, which makes 8 for two rows.
    EXPECT_EQ(copy.CopyFrom(source), 40u + 1024u + 8u);
    // Changes the source after copying: if the copy shared its pixels, (0, 0) would show entry 1.
    source.FillPixels(1);
    Canvas canvas(3, 2, kSentinel);
    ASSERT_TRUE(copy.Draw(canvas.Dc(), 0, 0));
    // The blend colour is red 55, green 55, blue 255. Five percent of the way from 192 gives
    // 185.15 and 195.15, with fractions dropped.
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(RGB(185, 185, 195)));
    EXPECT_EQ(Hex(canvas.At(2, 1)), Hex(RGB(21, 59, 250)));
}

TEST(DibImageDraw, DrawsNothingWithoutStorageOrDevice)
{
    Canvas canvas(4, 4, kSentinel);
    CDibImage empty;
    EXPECT_FALSE(empty.Draw(canvas.Dc(), 0, 0));

    CDibImage dib;
    dib.Create(2, 2, 8);
    EXPECT_FALSE(dib.Draw(nullptr, 0, 0));

    CDibImage flat;
    flat.Create(0, 3, 8);
    EXPECT_TRUE(flat.Draw(canvas.Dc(), 0, 0)) << "handed to the platform all the same";
    EXPECT_EQ(canvas.At(0, 0), kSentinel);
}

TEST(DibImageCreate, SizesItCannotHoldRaiseTheMemoryException)
{
    CDibImage dib;
    // Starts with storage, so the refused Create below must also discard the earlier image.
    dib.Create(4, 4, 8);
    EXPECT_THROW(dib.Create(-4, 4, 8), CMemoryException);
    EXPECT_EQ(dib.GetBits(), nullptr);
    Canvas canvas(4, 4, kSentinel);
    EXPECT_FALSE(dib.Draw(canvas.Dc(), 0, 0));

    CDibImage copy;
    EXPECT_EQ(copy.CopyFrom(dib), 0u);
}
} // namespace
