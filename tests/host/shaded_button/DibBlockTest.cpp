/*
 * Pins down how a DibBlock lays out and guards one block of memory: a 40-byte header, then the
 * colour table, then the pixel rows with the bottom row first. Apart from the checks on an empty
 * image, a test calls Create, writes through the setters and compares raw bytes reached through
 * GetBlock and GetBits. Byte offsets such as 40 + 4 * index are spelled out here, so a change of
 * layout shows up as a failure. A refused Create throws std::bad_alloc and leaves no block, yet
 * the header already carries the requested sizes, so the setters and CopyFrom must go by the
 * storage and not by the header.
 */
#include <pathpicker/controls/shaded_button/DibBlock.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>
#include <vector>

using namespace pathpicker;

namespace
{
using namespace pathpicker::shade;

// Takes the length from the header and the bytes from the block, so both must come from a Create
// that succeeded. Row padding is included, which lets a test notice a write that strays past the
// image's width.
std::vector<std::uint8_t> Pixels(const DibBlock& dib)
{
    const std::uint8_t* bits = dib.GetBits();
    return std::vector<std::uint8_t>(bits, bits + dib.GetHeader().biSizeImage);
}

// Entry 5, for example, starts at byte 40 + 20 = 60 of the block. The bytes come back as stored:
// blue, green, red, 0. The index is not checked, so it must lie inside the table.
std::vector<std::uint8_t> Entry(const DibBlock& dib, int index)
{
    const std::uint8_t* p = dib.GetBlock() + 40 + 4 * index;
    return {p[0], p[1], p[2], p[3]};
}

// The requests sit on both sides of each step: 1 stays at 1 bit and 2 goes to 4, 4 stays and 5
// goes to 8, 8 stays and 9 goes to 24. A request of 0 is not refused but gives 1 bit.
TEST(DibBitCount, RoundsUpToTheNextSupportedDepth)
{
    const struct
    {
        std::uint16_t requested;
        Depth want;
        std::int32_t rowBytes; // 3 pixels wide, at the depth used
    } cases[] = {
        {0, {1, 2}, 4},    {1, {1, 2}, 4},    {2, {4, 16}, 4},      {4, {4, 16}, 4},
        {5, {8, 256}, 4},  {6, {8, 256}, 4},  {8, {8, 256}, 4},     {9, {24, 0}, 12},
        {16, {24, 0}, 12}, {32, {24, 0}, 12}, {65535, {24, 0}, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(RoundBitCount(c.requested), c.want);
        DibBlock dib;
        // Goes through Create as well as RoundBitCount, so the header, table and row length must
        // agree on the rounded depth. At 24 bits, 3 pixels need 9 bytes, padded to 12, and two
        // rows make 24.
        dib.Create(3, 2, c.requested);
        EXPECT_EQ(dib.GetHeader().biBitCount, c.want.bitCount);
        EXPECT_EQ(dib.GetPaletteEntries(), c.want.paletteEntries);
        EXPECT_EQ(dib.GetPaletteBytes(), 4 * c.want.paletteEntries);
        EXPECT_EQ(dib.GetRowBytes(), c.rowBytes);
        EXPECT_EQ(dib.GetHeader().biSizeImage, std::uint32_t(2 * c.rowBytes));
    }
}

// A row is padded to a multiple of 4 bytes. At 1 bit, 32 pixels fill exactly 4 bytes and the 33rd
// starts a new group, giving 8; at 24 bits, one pixel of 3 bytes already takes 4.
TEST(DibRowBytes, RowsAreWholeWords)
{
    const struct
    {
        const char* label;
        std::uint32_t width;
        std::uint16_t bits;
        std::uint32_t want;
    } cases[] = {
        {"8-bit, 1 wide", 1, 8, 4},    {"8-bit, 5 wide", 5, 8, 8}, {"8-bit, 8 wide", 8, 8, 8},
        {"8-bit, 9 wide", 9, 8, 12},   {"8-bit, 0 wide", 0, 8, 0}, {"1-bit, 32 wide", 32, 1, 4},
        {"1-bit, 33 wide", 33, 1, 8},  {"4-bit, 9 wide", 9, 4, 8}, {"24-bit, 1 wide", 1, 24, 4},
        {"24-bit, 3 wide", 3, 24, 12},
    };
    ForEachRow(cases, [&](const auto& c) { EXPECT_EQ(DibRowBytes(c.width, c.bits), c.want); });
}

// The sizes add up as 40 header bytes + 256 * 4 table bytes + 2 rows of 4 bytes = 1072, which puts
// the first pixel byte at 1064.
TEST(DibCreate, ThreeByTwoEightBitBlockIsLaidOutForTheDibFunctions)
{
    DibBlock dib;
    std::uint8_t* block = dib.Create(3, 2, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block, dib.GetBlock());
    const DibHeader& h = dib.GetHeader();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 3);
    EXPECT_EQ(h.biHeight, 2);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 8u);
    // Joining the fields with a bitwise or gives 0 only if both are 0, so one check covers two
    // fields.
    EXPECT_EQ(h.biXPelsPerMeter | h.biYPelsPerMeter, 0);
    EXPECT_EQ(h.biClrUsed | h.biClrImportant, 0u);
    EXPECT_EQ(dib.GetRowBytes(), 4);
    EXPECT_EQ(dib.GetTotalBytes(), 1072u);
    EXPECT_EQ(dib.GetBits(), block + 1064);
    EXPECT_EQ(std::memcmp(block, &h, 40), 0) << "the block starts with the header";
}

TEST(DibCreate, EmptyImageHasOnlyAHeaderSize)
{
    DibBlock dib;
    // A new object owns no block but still answers with a valid header size, so callers can read
    // the header before Create.
    EXPECT_EQ(dib.GetBlock(), nullptr);
    EXPECT_EQ(dib.GetBits(), nullptr);
    EXPECT_EQ(dib.GetHeader().biSize, 40u);
    EXPECT_EQ(dib.GetHeader().biWidth, 0);
    EXPECT_EQ(dib.GetRowBytes(), 0);
    EXPECT_EQ(dib.GetTotalBytes(), 40u);
    // Writing operations on an image without storage do nothing.
    dib.SetPixelValue(0, 0, 1);
    dib.SetPaletteColor(0, 1, 2, 3);
    dib.BlendPalette(0xFFFFFF, 50);
    dib.FillPixels(7);
    EXPECT_EQ(dib.GetBits(), nullptr);
}

// A zero width or height is a valid request, unlike a negative one: the block exists and holds 40
// + 1024 = 1064 bytes. Callers therefore can't take a non-null block as a sign that there are
// pixels.
TEST(DibCreate, ZeroSizesGiveAHeaderAndColourTableOnly)
{
    const struct
    {
        int w, h;
    } cases[] = {{0, 0}, {0, 5}, {5, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        DibBlock dib;
        ASSERT_NE(dib.Create(c.w, c.h, 8), nullptr);
        EXPECT_EQ(dib.GetHeader().biSizeImage, 0u);
        EXPECT_EQ(dib.GetTotalBytes(), 1064u);
        // With no pixel bytes, even (0, 0) lies outside the image, and the write would land just
        // past the end of the block.
        dib.SetPixelValue(0, 0, 9);
        dib.FillPixels(9);
    }
}

TEST(DibCreate, RefusesSizesItCannotHoldAndKeepsTheNewHeader)
{
    // At 8 bits, 2^29 + 1 pixels are 2^32 + 8 bits; kept in 32 bits that is 8 bits, or a 4-byte
    // row, while the true row has 536870916 bytes. In the 70000 x 70000 case the row is short, but
    // the total of 4900000000 bytes exceeds 4294967295. The case with no rows has no pixel bytes
    // at all, so the row length must be checked apart from the total.
    const struct
    {
        const char* label;
        int w, h;
        std::uint16_t bits;
    } cases[] = {
        {"negative width", -1, 2, 8},
        {"negative height", 2, -1, 8},
        {"row bytes wrap to 0 in 32 bits", INT_MAX, 1, 8},
        {"row longer than 32 bits", INT_MAX, 1, 24},
        {"pixel bytes beyond 32 bits", 70000, 70000, 8},
        // Found by fuzzing: widths whose row length in bits passes 32 bits while the byte count
        // still fits wrapped the row bytes to a few, so the block was far shorter than its
        // header's rows and a pixel write inside the width landed beyond it.
        {"8-bit, 2^29 + 1 wide", (1 << 29) + 1, 1, 8},
        {"4-bit, 2^30 + 1 wide", (1 << 30) + 1, 1, 4},
        {"24-bit, 178956971 wide", 178956971, 2, 24},
        {"24-bit, 2^29 + 1 wide, no rows", (1 << 29) + 1, 0, 24},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   DibBlock dib;
                   // Gives the object a valid block first, so that the checks below can tell a
                   // released block from one that was never there.
                   dib.Create(2, 2, 8);
                   EXPECT_THROW(dib.Create(c.w, c.h, c.bits), std::bad_alloc);
                   EXPECT_EQ(dib.GetBlock(), nullptr) << "the old block is released first";
                   EXPECT_EQ(dib.GetBits(), nullptr);
                   // Because the refused sizes stay in the header, a null block is the only sign
                   // that the image can't be drawn.
                   EXPECT_EQ(dib.GetHeader().biWidth, c.w);
                   EXPECT_EQ(dib.GetHeader().biHeight, c.h);
                   // With no storage, nothing can be written anywhere.
                   dib.SetPixelValue(1000, 0, 1);
                   // Entry 3 would be valid in an 8-bit table, so bounds checks alone don't stop
                   // this call; the lack of storage has to.
                   dib.SetPaletteColor(3, 1, 2, 3);
                   dib.FillPixels(1);
                   dib.BlendPalette(0, 100);
                   DibBlock copy;
                   // CopyFrom must return 0 here although the source's header describes an image,
                   // or it would read from a null block.
                   EXPECT_EQ(copy.CopyFrom(dib), 0u);
                   EXPECT_EQ(copy.GetBlock(), nullptr);
               });
}

// With 4-byte rows and 2 rows, pixel (x, y) lies at (2 - 1 - y) * 4 + x: the top right pixel (2,
// 0) is at 6, the bottom right (2, 1) at 2.
TEST(DibPixels, YCountsFromTheTopAndRowsAreStoredBottomUp)
{
    const struct
    {
        const char* label;
        int x, y;
        int wantOffset; // from GetBits; -1: nothing written
    } cases[] = {
        {"top-left is the first byte of the last stored row", 0, 0, 4},
        {"bottom-left is the first pixel byte", 0, 1, 0},
        {"top-right", 2, 0, 6},
        {"bottom-right", 2, 1, 2},
        {"left of the image", -1, 0, -1},
        {"right of the image", 3, 0, -1},
        {"above the image", 0, -1, -1},
        {"below the image", 0, 2, -1},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   DibBlock dib;
                   dib.Create(3, 2, 8);
                   dib.FillPixels(0);
                   dib.SetPixelValue(c.x, c.y, 0x5A);
                   // Eight bytes cover both rows with their padding. Without a check on x, -1 in
                   // the top row would hit byte 3 and 3 would hit byte 7, both padding bytes that
                   // a look at the visible pixels alone would not show.
                   std::vector<std::uint8_t> want(8, 0);
                   if (c.wantOffset >= 0)
                       want[c.wantOffset] = 0x5A;
                   EXPECT_EQ(Pixels(dib), want);
               });
}

// At 1 bit the leftmost pixel is the highest bit: pixels 0 and 3 give 0x80 | 0x10 = 0x90, and
// pixel 8 opens the second byte as 0x80. At 4 bits the left pixel takes the high nibble, so
// writing 2 to pixel 1 turns 0xFF into 0xF2.
TEST(DibPixels, PackedDepthsSetOnlyTheirOwnBitsAndTrueColourIsIgnored)
{
    struct Write
    {
        int x, y;
        std::uint8_t value;
    };
    const struct
    {
        const char* label;
        int w, h;
        std::uint16_t bits;
        std::uint8_t fill;
        std::vector<Write> writes;
        std::vector<std::uint8_t> want;
    } cases[] = {
        {"1-bit: only the value's low bit counts, the 1 above it must not reach pixel 2",
         9,
         1,
         1,
         0,
         {{0, 0, 1}, {8, 0, 0xFF}, {3, 0, 0x03}},
         {0x90, 0x80, 0, 0}},
        {"4-bit: a nibble each",
         3,
         1,
         4,
         0xFF,
         {{1, 0, 0x02}, {2, 0, 0x0}},
         {0xF2, 0x0F, 0xFF, 0xFF}},
        {"24-bit: nothing written",
         2,
         2,
         24,
         0x11,
         {{0, 0, 0x99}},
         std::vector<std::uint8_t>(16, 0x11)},
    };
    ForEachRow(cases,
               [](const auto& c)
               {
                   DibBlock dib;
                   dib.Create(c.w, c.h, c.bits);
                   // The fill matters as much as the writes: starting from 0xFF shows that a 0
                   // value clears its nibble, and starting from 0 shows that set bits don't spread
                   // to neighbours.
                   dib.FillPixels(c.fill);
                   for (const Write& w : c.writes)
                       dib.SetPixelValue(w.x, w.y, w.value);
                   EXPECT_EQ(Pixels(dib), c.want);
               });
}

// The index is cut to its low byte before it is compared with the table size: 261 becomes 5 and -1
// becomes 255 at 8 bits, while 20 stays 20 and is dropped at 4 bits, where the table has 16
// entries.
TEST(DibPalette, IndexUsesItsLowByteAndStaysInsideTheTable)
{
    const struct
    {
        const char* label;
        std::uint16_t bits;
        int index;
        int wantEntry; // -1: nothing written
    } cases[] = {
        {"8-bit, 261 writes entry 5", 8, 261, 5},   {"8-bit, -1 writes entry 255", 8, -1, 255},
        {"4-bit, 15 is the last entry", 4, 15, 15}, {"4-bit, 20 is ignored", 4, 20, -1},
        {"4-bit, 16 is past the table", 4, 16, -1}, {"1-bit, 2 is ignored", 1, 2, -1},
        {"24-bit has no table", 24, 0, -1},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   DibBlock dib;
                   dib.Create(2, 2, c.bits);
                   // The table ends where the pixels begin, so stepping back by its size finds its
                   // start. At 24 bits the size is 0 and the memset below touches nothing.
                   std::uint8_t* table = dib.GetBits() - dib.GetPaletteBytes();
                   std::memset(table, 0xEE, dib.GetPaletteBytes());
                   dib.FillPixels(0xEE);
                   // The whole block: an entry past the table would land in the pixels.
                   const std::vector<std::uint8_t> before(dib.GetBlock(),
                                                          dib.GetBlock() + dib.GetTotalBytes());
                   dib.SetPaletteColor(c.index, 10, 20, 30);
                   std::vector<std::uint8_t> want = before;
                   if (c.wantEntry >= 0)
                   {
                       // The colour is passed as red, green, blue but stored blue first, with a
                       // fourth byte of 0 that must replace the 0xEE put there above.
                       const std::uint8_t bgr0[] = {30, 20, 10, 0};
                       std::memcpy(want.data() + 40 + 4 * c.wantEntry, bgr0, 4);
                   }
                   EXPECT_EQ(std::vector<std::uint8_t>(dib.GetBlock(),
                                                       dib.GetBlock() + dib.GetTotalBytes()),
                             want);
               });
}

// Each channel becomes (old * (100 - percent) + target * percent) / 100, rounded down. For 5
// percent, blue is (192 * 95 + 255 * 5) / 100 = 195 and red is (192 * 95 + 55 * 5) / 100 = 185.
// The target holds red in its lowest byte, so 0x00FF3737 has blue 255.
TEST(DibPalette, BlendMovesEveryEntryTowardsTheTargetAndClampsThePercentage)
{
    const struct
    {
        const char* label;
        Colour target;
        int percent;
        std::vector<std::uint8_t> want; // blue, green, red, 0
    } cases[] = {
        {"5 percent towards red 55, green 55, blue 255", 0x00FF3737, 5, {195, 185, 185, 0}},
        {"0 leaves the entry", 0x00FF3737, 0, {192, 192, 192, 0}},
        {"100 gives the target", 0x00FF3737, 100, {255, 55, 55, 0}},
        {"250 acts as 100", 0x00FF3737, 250, {255, 55, 55, 0}},
        {"negative acts as 0", 0x00FF3737, -30, {192, 192, 192, 0}},
        // Red 20, green 60, blue 250: each channel moves towards its own.
        {"30 percent, every channel apart", 0x00FA3C14, 30, {209, 152, 140, 0}},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   DibBlock dib;
                   dib.Create(1, 1, 8);
                   for (int i = 0; i < 256; ++i)
                       dib.SetPaletteColor(i, 192, 192, 192);
                   dib.BlendPalette(c.target, c.percent);
                   // The first and the last entry are read, so a loop that starts late or stops
                   // early is noticed.
                   EXPECT_EQ(Entry(dib, 0), c.want);
                   EXPECT_EQ(Entry(dib, 255), c.want);
               });
}

// Three pixels leave padding at each of these depths, for instance 3 of 12 bytes at 24 bits, so a
// fill that went by width alone would leave gaps.
TEST(DibFill, SetsEveryPixelByteIncludingRowPadding)
{
    const std::uint16_t depths[] = {1, 4, 8, 24};
    for (const std::uint16_t bits : depths)
    {
        SCOPED_TRACE(bits);
        DibBlock dib;
        dib.Create(3, 2, bits);
        dib.FillPixels(0xAB);
        EXPECT_EQ(Pixels(dib), std::vector<std::uint8_t>(dib.GetHeader().biSizeImage, 0xAB));
    }
}

TEST(DibCopy, CopiesHeaderTableAndPixelsExactly)
{
    DibBlock source;
    source.Create(5, 3, 8);
    // Makes each entry different, so a copy with shifted or repeated entries can't pass the byte
    // comparison.
    for (int i = 0; i < 256; ++i)
        source.SetPaletteColor(i, std::uint8_t(i), std::uint8_t(255 - i), 7);
    source.FillPixels(0x33);
    source.SetPixelValue(4, 2, 0x44);

    // The target starts with another size and a depth without a table, so the copy has to replace
    // its storage, row length and entry count, not just the pixels.
    DibBlock copy;
    copy.Create(1, 1, 24);
    EXPECT_EQ(copy.CopyFrom(source), source.GetTotalBytes());
    ASSERT_NE(copy.GetBlock(), source.GetBlock());
    EXPECT_EQ(std::memcmp(copy.GetBlock(), source.GetBlock(), source.GetTotalBytes()), 0);
    EXPECT_EQ(copy.GetRowBytes(), 8);
    EXPECT_EQ(copy.GetPaletteEntries(), 256);

    // CopyFrom has to notice that source and target are the same object: releasing the old block
    // first, as Create does, would destroy the data to be copied.
    EXPECT_EQ(copy.CopyFrom(copy), source.GetTotalBytes()) << "copying onto itself keeps it";
    EXPECT_EQ(std::memcmp(copy.GetBlock(), source.GetBlock(), source.GetTotalBytes()), 0);
}

// The copy takes on the source's empty state instead of keeping its former 4 x 4 block, and its
// total falls back to the 40 header bytes.
TEST(DibCopy, FromAnImageWithoutStorageGivesNoStorage)
{
    DibBlock empty;
    DibBlock copy;
    copy.Create(4, 4, 8);
    EXPECT_EQ(copy.CopyFrom(empty), 0u);
    EXPECT_EQ(copy.GetBlock(), nullptr);
    EXPECT_EQ(copy.GetTotalBytes(), 40u);
}
} // namespace
