// Sequences of image operations on two images, with any sizes, depths, coordinates, indexes and
// percentages. Every operation may change only the bytes it is for; ASan guards the rest of the
// heap. Input: a list of operations, each an opcode byte followed by its arguments.
#include <pathpicker/controls/shaded_button/DibBlock.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzSizes.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;
using shade::DibBlock;

constexpr std::size_t kHeaderBytes = 40;
// Blocks are copied before every operation to see what it changed, so keep them small.
constexpr std::uint64_t kLargestBlock = 256 * 1024;
constexpr int kMostOperations = 48;

struct Shape
{
    bool fits = false; // the exact sizes can be held in 32-bit block sizes
    std::uint64_t rowBytes = 0;
    std::uint64_t totalBytes = 0;
};

// The exact sizes in 64 bits, whatever 32-bit arithmetic the image uses.
Shape ExactShape(std::int64_t width, std::int64_t height, std::uint16_t requested)
{
    const shade::Depth depth = shade::RoundBitCount(requested);
    Shape s;
    // Negative sides leave before the casts to unsigned below, with fits false and both byte
    // counts 0.
    if (width < 0 || height < 0)
        return s;
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 gives
    // 3 words, so 12 bytes.
    s.rowBytes = (std::uint64_t(width) * depth.bitCount + 31) / 32 * 4;
    s.totalBytes = kHeaderBytes + 4u * depth.paletteEntries + s.rowBytes * std::uint64_t(height);
    s.fits = s.rowBytes <= 0x7FFFFFFF && s.totalBytes <= 0xFFFFFFFF;
    return s;
}

// What the block will ask the allocator for: the layout's sizes in 32-bit arithmetic.
std::uint64_t RequestedBytes(std::int32_t width, std::int32_t height, std::uint16_t requested)
{
    const shade::Depth depth = shade::RoundBitCount(requested);
    // These sizes wrap at 2^32: rows of 65536 bytes times 65536 rows come to 0, leaving a request
    // for just the header and table.
    const std::uint32_t rowBytes = shade::DibRowBytes(std::uint32_t(width), depth.bitCount);
    return kHeaderBytes + 4u * depth.paletteEntries +
           std::uint32_t(rowBytes * std::uint32_t(height));
}

std::vector<std::uint8_t> Snapshot(const DibBlock& dib)
{
    if (!dib.GetBlock())
        return {};
    return {dib.GetBlock(), dib.GetBlock() + dib.GetTotalBytes()};
}

// The image describes its block truthfully: what the platform reads from the header is there.
void CheckConsistent(const DibBlock& dib)
{
    const shade::DibHeader& h = dib.GetHeader();
    RequireEqual(h.biSize, 40, "header size");
    RequireEqual(dib.GetPaletteBytes(), 4 * dib.GetPaletteEntries(), "colour-table bytes");
    // Tested before the storage check, so the size fields must add up even after a refused Create.
    RequireEqual(dib.GetTotalBytes(), std::int64_t(40) + dib.GetPaletteBytes() + h.biSizeImage,
                 "total bytes");
    if (!dib.GetBlock())
    {
        Require(dib.GetBits() == nullptr, "no pixels without storage");
        return;
    }
    const Shape exact = ExactShape(h.biWidth, h.biHeight, h.biBitCount);
    Require(exact.fits, "storage only for sizes a block can hold");
    RequireEqual(dib.GetRowBytes(), std::int64_t(exact.rowBytes),
                 "row bytes of the header's width");
    RequireEqual(h.biSizeImage, std::int64_t(exact.totalBytes) - 40 - dib.GetPaletteBytes(),
                 "pixel bytes of the header's size");
    Require(std::memcmp(dib.GetBlock(), &h, kHeaderBytes) == 0, "block header equals the copy");
    Require(dib.GetBits() == dib.GetBlock() + kHeaderBytes + dib.GetPaletteBytes(),
            "pixels follow the colour table");
}

// Bytes outside [from, to) are as they were.
void CheckOnlyChanged(const std::vector<std::uint8_t>& before, const DibBlock& dib,
                      std::size_t from, std::size_t to, const char* operation)
{
    const std::uint8_t* now = dib.GetBlock();
    // The sizes must agree before the loop, which indexes the present block by the old length. No
    // storage before and after compares 0 with 0.
    RequireEqual(std::int64_t(before.size()), now ? dib.GetTotalBytes() : 0,
                 std::string(operation) + " keeps the block's size");
    for (std::size_t i = 0; i < before.size(); ++i)
        if ((i < from || i >= to) && before[i] != now[i])
            RequireEqual(std::int64_t(i), std::int64_t(from),
                         std::string(operation) + " changed only its own bytes");
}

void DoCreate(fuzz::FuzzInput& in, DibBlock& dib)
{
    const std::int32_t width = fuzz::AnyInt(in);
    const std::int32_t height = fuzz::AnyInt(in);
    const std::uint16_t bits = fuzz::AnyBitCount(in);
    // When these sizes do not fit, the limit below counts them as 0 and looks at the wrapped
    // request alone. So a 32-bit image of 16384 by 65536, which asks for little more than a
    // header, still reaches Create and must be refused there.
    const Shape exact = ExactShape(width, height, bits);
    // The fuzzer's allocator stops at 2 GB: sizes it could hold but the fuzzer cannot are left out.
    if (std::max(RequestedBytes(width, height, bits), exact.fits ? exact.totalBytes : 0) >
        kLargestBlock)
        return;
    bool refused = false;
    std::uint8_t* block = nullptr;
    try
    {
        block = dib.Create(width, height, bits);
    }
    catch (const std::bad_alloc&)
    {
        refused = true;
    }
    // Checked ahead of the refusal cases: the header takes the new size even when Create throws.
    RequireEqual(dib.GetWidth(), width, "the header keeps the new width");
    RequireEqual(dib.GetHeight(), height, "the header keeps the new height");
    RequireEqual(dib.GetHeader().biBitCount, shade::RoundBitCount(bits).bitCount, "depth used");
    if (!exact.fits)
    {
        Require(refused, "sizes a block cannot hold are refused");
        // A block held from an earlier Create must be gone as well.
        Require(dib.GetBlock() == nullptr, "a refused image holds no storage");
        return;
    }
    // Rows whose length in bits passes 32 bits cannot take the 32-bit row arithmetic: refusing
    // them is as good as holding them truthfully.
    const bool rowBitsWrap = std::uint64_t(width) * dib.GetHeader().biBitCount + 31 > 0xFFFFFFFFu;
    // A 32-bit width of 2^27 is such a row: 2^32 bits, though its 2^29 bytes do fit. Only a height
    // of 0 brings one past the block limit above.
    if (refused && rowBitsWrap)
        return;
    Require(!refused && block == dib.GetBlock() && block, "sizes a block can hold are made");
}

void DoSetPaletteColor(fuzz::FuzzInput& in, DibBlock& dib)
{
    const int index = fuzz::AnyInt(in);
    const std::uint8_t red = in.U8(), green = in.U8(), blue = in.U8();
    const std::vector<std::uint8_t> before = Snapshot(dib);
    dib.SetPaletteColor(index, red, green, blue);
    // The index is taken by its low byte: 256 addresses entry 0 and -1 entry 255.
    const int entry = index & 0xFF;
    if (!dib.GetBlock() || entry >= dib.GetPaletteEntries())
        return CheckOnlyChanged(before, dib, 0, 0, "SetPaletteColor out of range");
    const std::size_t at = kHeaderBytes + 4 * std::size_t(entry);
    CheckOnlyChanged(before, dib, at, at + 4, "SetPaletteColor");
    const std::uint8_t* e = dib.GetBlock() + at;
    Require(e[0] == blue && e[1] == green && e[2] == red && e[3] == 0,
            "entry is blue, green, red, 0");
}

void DoSetPixelValue(fuzz::FuzzInput& in, DibBlock& dib)
{
    const int x = fuzz::AnyInt(in);
    const int y = fuzz::AnyInt(in);
    const std::uint8_t value = in.U8();
    const std::vector<std::uint8_t> before = Snapshot(dib);
    dib.SetPixelValue(x, y, value);
    const int bits = dib.GetHeader().biBitCount;
    const bool inside = x >= 0 && y >= 0 && x < dib.GetWidth() && y < dib.GetHeight();
    if (!dib.GetBlock() || bits > 8 || !inside)
        return CheckOnlyChanged(before, dib, 0, 0, "SetPixelValue outside or without a table");
    // Rows are stored bottom up: with a height of 10, y = 0 lies in row 9 and y = 9 in row 0. The
    // inside test has made x and y non-negative for these casts.
    const std::size_t row = std::size_t(dib.GetHeight() - y - 1) * std::size_t(dib.GetRowBytes());
    const std::size_t at =
        std::size_t(dib.GetBits() - dib.GetBlock()) + row + std::size_t(x) * std::size_t(bits) / 8;
    // Below 8 bits several pixels share the byte: x = 5 at 4 bits lies in byte 5 * 4 / 8 = 2. The
    // whole byte may change here, and its value is compared at 8 bits alone.
    CheckOnlyChanged(before, dib, at, at + 1, "SetPixelValue");
    if (bits == 8)
        RequireEqual(dib.GetBlock()[at], value, "8-bit pixel value");
}

void DoBlendPalette(fuzz::FuzzInput& in, DibBlock& dib)
{
    const Colour target = in.U32();
    // Three quarters of the first byte's values take the percentage from one more byte, 0 to 255;
    // the rest take any integer.
    const int percent = in.U8() < 0xC0 ? in.U8() : fuzz::AnyInt(in);
    const std::vector<std::uint8_t> before = Snapshot(dib);
    dib.BlendPalette(target, percent);
    if (!dib.GetBlock())
        return;
    const std::size_t tableEnd = kHeaderBytes + dib.GetPaletteBytes();
    CheckOnlyChanged(before, dib, kHeaderBytes, tableEnd, "BlendPalette");
    // Colour holds red in its low byte, while table entries start with blue, so 0x00FF8040 becomes
    // FF, 80, 40 to line up with the entry's bytes.
    const int channel[3] = {int(target >> 16) & 0xFF, int(target >> 8) & 0xFF, int(target) & 0xFF};
    for (std::size_t at = kHeaderBytes; at < tableEnd; at += 4)
    {
        RequireEqual(dib.GetBlock()[at + 3], before[at + 3], "an entry's fourth byte is kept");
        if (percent < 0)
            continue; // no caller passes one; the result is the image's to choose
        const int p = std::min(percent, 100);
        // The division truncates once, after the sum: 200 towards 100 at 25 percent is (200 * 75 +
        // 100 * 25) / 100 = 175, and 10 towards 11 at 50 percent stays 10. At p = 100 the entry
        // becomes the target colour itself.
        for (int c = 0; c < 3; ++c)
            RequireEqual(dib.GetBlock()[at + c],
                         (before[at + c] * (100 - p) + channel[c] * p) / 100, "blended channel");
    }
}

void DoCopyFrom(DibBlock& target, const DibBlock& source)
{
    // Taken before the copy, since source and target may be the same image, which must then come
    // out unchanged. A source without storage gives an empty snapshot, and the target has to end
    // up without storage too.
    const std::vector<std::uint8_t> expected = Snapshot(source);
    const std::uint32_t copied = target.CopyFrom(source);
    RequireEqual(copied, std::int64_t(expected.size()), "bytes copied");
    RequireEqual(std::int64_t(Snapshot(target).size()), std::int64_t(expected.size()),
                 "copy's size");
    Require(Snapshot(target) == expected, "the copy is byte for byte the source");
}

void DoFillPixels(fuzz::FuzzInput& in, DibBlock& dib)
{
    const std::uint8_t value = in.U8();
    const std::vector<std::uint8_t> before = Snapshot(dib);
    dib.FillPixels(value);
    if (!dib.GetBlock())
        return;
    const std::size_t bitsAt = kHeaderBytes + dib.GetPaletteBytes();
    CheckOnlyChanged(before, dib, bitsAt, before.size(), "FillPixels");
    const std::uint8_t* bits = dib.GetBits();
    // biSizeImage counts padded rows: at 8 bits and a width of 3, the fourth byte of each row must
    // hold the value as well.
    Require(std::all_of(bits, bits + dib.GetHeader().biSizeImage,
                        [value](std::uint8_t b) { return b == value; }),
            "every pixel byte, padding included, is filled");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    // Both images live through the whole input, so each operation works on what earlier ones left,
    // including an image never created or one refused.
    DibBlock images[2];
    for (int n = 0; n < kMostOperations && in.Remaining() > 0; ++n)
    {
        const std::uint8_t op = in.U8();
        // Bit 7 picks the image to change and, for a copy, bit 6 the source; the operation comes
        // from the whole byte modulo 6. So 0x40, with 64 % 6 = 4, copies images[1] over images[0],
        // while 0x04 copies images[0] onto itself.
        DibBlock& dib = images[op >> 7];
        switch (op % 6)
        {
        case 0:
            DoCreate(in, dib);
            break;
        case 1:
            DoSetPaletteColor(in, dib);
            break;
        case 2:
            DoSetPixelValue(in, dib);
            break;
        case 3:
            DoBlendPalette(in, dib);
            break;
        case 4:
            DoCopyFrom(dib, images[(op >> 6) & 1]);
            break;
        default:
            DoFillPixels(in, dib);
            break;
        }
        // Both are checked, whichever was the target, so an operation that upsets the other
        // image's header or sizes shows at once.
        CheckConsistent(images[0]);
        CheckConsistent(images[1]);
    }
    return 0;
}
