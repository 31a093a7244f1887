/*
 * Gives CDibImage sizes, coordinates, palette indexes and percentages outside the normal range and
 * checks what becomes of its memory block. For writes, the block is filled with a pattern and
 * copied out through BlockBytes, the copy is edited into the expected state, the operation runs,
 * and FirstDifference compares the two. The other tests take images that have no storage, because
 * Create refused or was not called, through drawing, writing and copying. The helpers rely on one
 * contiguous block: a 40-byte header, the colour table, then the pixel rows.
 */
#include "tests/win/support/BadInputHarness.h"

#include <pathpicker/controls/shaded_button/CDibImage.h>
#include <pathpicker/framework/CException.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

using namespace bad_input;

namespace
{
std::vector<BYTE> BlockBytes(CDibImage& image)
{
    const BYTE* bits = image.GetBits();
    // An image without storage gives an empty vector; the step back below needs a real pointer.
    if (bits == nullptr)
        return {};
    // GetBits points at the pixels, so the start of the block lies before it: 1064 bytes back for
    // an 8-bit image, with its 40-byte header and 1024-byte table.
    const BYTE* block = bits - 40 - image.GetPaletteBytes();
    return std::vector<BYTE>(block, block + image.GetTotalBytes());
}

// Every palette entry and pixel byte set to a value of its own, so a stray write shows.
void FillDistinct(CDibImage& image)
{
    // The image must already have storage, since the pointer is used unchecked.
    BYTE* bits = image.GetBits();
    BYTE* table = bits - image.GetPaletteBytes();
    // Neighbouring bytes differ by 7, and as 7 is odd the pattern runs through 256 values before
    // it repeats.
    for (int i = 0; i < image.GetPaletteBytes(); ++i)
        table[i] = static_cast<BYTE>(i * 7 + 1);
    // What remains after header and table includes the row padding, so a write there is caught
    // too: 24 bytes for a 5 x 3 image at 8 bits, whose rows take 8.
    for (DWORD i = 0; i < image.GetTotalBytes() - 40 - image.GetPaletteBytes(); ++i)
        bits[i] = static_cast<BYTE>(i * 13 + 5);
}

std::string FirstDifference(const std::vector<BYTE>& got, const std::vector<BYTE>& want)
{
    // Equal sizes are required before the loop, which indexes both vectors by the length of the
    // first.
    if (got.size() != want.size())
        return "size " + std::to_string(got.size()) + " instead of " + std::to_string(want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
    {
        if (got[i] != want[i])
            return "block byte " + std::to_string(i) + " is " + std::to_string(got[i]) +
                   " instead of " + std::to_string(want[i]);
    }
    // An empty string means that the blocks are equal, and it is what the caller compares with.
    return {};
}

// Offset of the colour table in the copied block, just after the header.
constexpr std::size_t kTable = 40;
} // namespace

TEST(DibImageBadInput, CreateRefusesSizesItCannotHoldAndStaysSafeToUse)
{
    // The total is header, table and rows padded to four bytes. At 8 bits the table is 256 entries
    // of 4 bytes, hence 1024; at 24 bits there is none, and a row of 3 pixels takes 9 bytes,
    // padded to 12.
    const struct
    {
        const char* label;
        int w, h;
        WORD bits;
        bool refused;
        DWORD total;
    } cases[] = {
        {"0 x 0", 0, 0, 8, false, 40 + 1024},
        {"0 wide", 0, 5, 8, false, 40 + 1024},
        {"0 high", 5, 0, 8, false, 40 + 1024},
        {"bit count 65535 counts as 24", 3, 2, 0xFFFF, false, 40 + 2 * 12},
        {"negative width", -1, 5, 8, true, 0},
        {"negative height", 5, -1, 8, true, 0},
        {"INT_MIN both ways", INT_MIN, INT_MIN, 8, true, 0},
        {"INT_MAX both ways, 32-bit", INT_MAX, INT_MAX, 32, true, 0},
        {"65536 x 65536, 24-bit: beyond 32-bit byte counts", 65536, 65536, 24, true, 0},
        // A 64-bit process can hold it.
        {"40000 x 40000, 8-bit: more than a 32-bit process can hold", 40000, 40000, 8,
         sizeof(void*) == 4, 40 + 1024 + 40000u * 40000u},
    };
    const HDC hdc = ::CreateCompatibleDC(nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CDibImage image;
        if (c.refused)
        {
            // A refusal must also leave the image without storage, which the calls further down
            // depend on.
            EXPECT_THROW(image.Create(c.w, c.h, c.bits), CMemoryException);
            EXPECT_EQ(image.GetBits(), nullptr);
        }
        else
        {
            EXPECT_NE(image.Create(c.w, c.h, c.bits), nullptr);
            EXPECT_EQ(image.GetTotalBytes(), c.total);
        }
        // Every operation of an image without storage, or without pixels, is harmless.
        image.SetPixelValue(0, 0, 1);
        image.SetPaletteColor(0, 1, 2, 3);
        image.BlendPalette(RGB(255, 0, 0), 50);
        image.FillPixels(0xAA);
        // An image of zero width or height still has a header and table, so Draw reports TRUE for
        // it. Only the refused ones report FALSE.
        EXPECT_EQ(image.Draw(hdc, 0, 0), c.refused ? FALSE : TRUE);
        CDibImage copy;
        // Returns the bytes copied, 0 without storage. In a 64-bit process the 40000 x 40000 case
        // holds two blocks of 1.6 billion bytes at this point.
        EXPECT_EQ(copy.CopyFrom(image), c.refused ? 0u : c.total);
    }
    ::DeleteDC(hdc);
}

TEST(DibImageBadInput, OutOfRangeWritesTouchNothingOrOnlyTheirOwnByte)
{
    // The block is compared because a wrong write can stay inside it: x = 5 in a 5-wide row at 8
    // bits falls on a padding byte, where nothing would crash.
    struct Case
    {
        const char* label;
        int w, h;
        WORD bits;
        std::function<void(CDibImage&)> op;
        // Turns the block as it was into the block as it must be; empty: unchanged.
        std::function<void(std::vector<BYTE>&)> expect;
    } cases[] = {
        {"pixel left of the image", 5, 3, 8, [](CDibImage& i) { i.SetPixelValue(-1, 0, 9); }, {}},
        {"pixel above the image", 5, 3, 8, [](CDibImage& i) { i.SetPixelValue(0, -1, 9); }, {}},
        {"pixel at x = width, in the row padding",
         5,
         3,
         8,
         [](CDibImage& i) { i.SetPixelValue(5, 0, 9); },
         {}},
        {"pixel at y = height", 5, 3, 8, [](CDibImage& i) { i.SetPixelValue(0, 3, 9); }, {}},
        {"pixel at INT_MIN, INT_MIN",
         5,
         3,
         8,
         [](CDibImage& i) { i.SetPixelValue(INT_MIN, INT_MIN, 9); },
         {}},
        {"pixel at INT_MAX, INT_MAX",
         5,
         3,
         8,
         [](CDibImage& i) { i.SetPixelValue(INT_MAX, INT_MAX, 9); },
         {}},
        {"pixel on a 24-bit image", 5, 3, 24, [](CDibImage& i) { i.SetPixelValue(0, 0, 9); }, {}},
        {"pixel on a 1-bit image: one bit of the byte, packed from the left", 10, 1, 1,
         [](CDibImage& i) { i.SetPixelValue(9, 0, 0xFF); },
         [](std::vector<BYTE>& b) { b[kTable + 8 + 1] |= 0x40; }},
        {"pixel on a 4-bit image: one nibble", 3, 1, 4,
         [](CDibImage& i) { i.SetPixelValue(2, 0, 0xF3); },
         [](std::vector<BYTE>& b)
         {
             // The table has 16 entries, 64 bytes. Two pixels share a byte, so x = 2 is the high
             // nibble of the second one. Only the low nibble of 0xF3 is stored: the filled 0x12
             // becomes 0x32.
             BYTE& byte = b[kTable + 64 + 1];
             byte = static_cast<BYTE>((byte & 0x0F) | 0x30);
         }},
        {"palette index -1 on an 8-bit image is entry 255", 2, 2, 8,
         [](CDibImage& i) { i.SetPaletteColor(-1, 1, 2, 3); },
         [](std::vector<BYTE>& b)
         {
             // Entries are stored blue, green, red and a zero byte, the reverse of the red, green,
             // blue arguments 1, 2, 3.
             const BYTE entry[4] = {3, 2, 1, 0};
             // Entry 255 is at 40 + 1020, the last four bytes before the pixels.
             std::copy(entry, entry + 4, b.begin() + kTable + 4 * 255);
         }},
        {"palette index INT_MIN on an 8-bit image is entry 0", 2, 2, 8,
         [](CDibImage& i) { i.SetPaletteColor(INT_MIN, 1, 2, 3); },
         [](std::vector<BYTE>& b)
         {
             // The low byte of INT_MIN is 0, just as that of -1 is 255.
             const BYTE entry[4] = {3, 2, 1, 0};
             std::copy(entry, entry + 4, b.begin() + kTable);
         }},
        {"palette index 2 on a 1-bit image",
         2,
         2,
         1,
         [](CDibImage& i) { i.SetPaletteColor(2, 1, 2, 3); },
         {}},
        {"palette index 272 on a 4-bit image (16 by its low byte)",
         2,
         2,
         4,
         [](CDibImage& i) { i.SetPaletteColor(272, 1, 2, 3); },
         {}},
        {"palette on a 24-bit image",
         2,
         2,
         24,
         [](CDibImage& i) { i.SetPaletteColor(0, 1, 2, 3); },
         {}},
        {"blend by -50 percent acts as 0",
         2,
         2,
         8,
         [](CDibImage& i) { i.BlendPalette(RGB(255, 255, 255), -50); },
         {}},
        {"blend by INT_MIN percent acts as 0",
         2,
         2,
         8,
         [](CDibImage& i) { i.BlendPalette(RGB(255, 255, 255), INT_MIN); },
         {}},
        {"blend by INT_MAX percent acts as 100", 1, 1, 1,
         [](CDibImage& i) { i.BlendPalette(RGB(10, 20, 30), INT_MAX); },
         [](std::vector<BYTE>& b)
         {
             // A 1-bit image has two entries. At 100 percent each becomes the blend colour itself,
             // while its fourth byte keeps the filled value.
             for (int e = 0; e < 2; ++e)
             {
                 b[kTable + 4 * e] = 30;
                 b[kTable + 4 * e + 1] = 20;
                 b[kTable + 4 * e + 2] = 10;
             }
         }},
        {"copy from itself",
         5,
         3,
         8,
         [](CDibImage& i) { EXPECT_EQ(i.CopyFrom(i), 1064u + 24); },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CDibImage image;
        ASSERT_NE(image.Create(c.w, c.h, c.bits), nullptr);
        FillDistinct(image);
        // Taken after the fill and before the operation, so that the expected state does not
        // depend on the code under test.
        std::vector<BYTE> want = BlockBytes(image);
        // A case without an edit leaves the std::function empty, and calling that would throw.
        if (c.expect)
            c.expect(want);
        c.op(image);
        EXPECT_EQ(FirstDifference(BlockBytes(image), want), "");
    }
}

TEST(DibImageBadInput, CopyOfAnImageWithoutStorageHasNoneEither)
{
    CDibImage never;
    CDibImage failed;
    EXPECT_THROW(failed.Create(-5, 10, 8), CMemoryException);
    const struct
    {
        const char* label;
        CDibImage* source;
    } cases[] = {
        {"never created", &never},
        {"its Create refused", &failed},
    };
    const HDC hdc = ::CreateCompatibleDC(nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CDibImage target;
        // The target starts with storage of its own, so the checks below show that copying from an
        // image without any releases it.
        ASSERT_NE(target.Create(4, 4, 8), nullptr);
        EXPECT_EQ(target.CopyFrom(*c.source), 0u);
        EXPECT_EQ(target.GetBits(), nullptr);
        EXPECT_EQ(target.GetTotalBytes(), c.source->GetTotalBytes());
        EXPECT_FALSE(target.Draw(hdc, 0, 0));
        target.SetPixelValue(0, 0, 1);
        target.FillPixels(1);
    }
    CDibImage image;
    ASSERT_NE(image.Create(4, 4, 8), nullptr);
    // Storage alone is not enough: a null device gives FALSE, while extreme positions on a real
    // one still give TRUE.
    EXPECT_FALSE(image.Draw(nullptr, 0, 0));
    EXPECT_TRUE(image.Draw(hdc, INT_MIN, INT_MAX));
    EXPECT_TRUE(image.Draw(hdc, INT_MAX, INT_MIN));
    ::DeleteDC(hdc);
}
