/*
 * Builds and edits a bitmap held in one heap block: a 40-byte header, the colour table, then the
 * pixel rows. Create sets the shape and allocates; the table and pixel writers then work by
 * offsets into the block and do nothing without storage. The header is also kept as a member, so
 * the shape can still be read when there is no block. CopyFrom goes through Create and then copies
 * the whole block.
 */
#include <pathpicker/controls/shaded_button/DibBlock.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace pathpicker::shade
{
namespace
{
constexpr std::uint32_t kHeaderBytes = sizeof(DibHeader);

// The exact byte count, or false when the image cannot be held in a block
// whose sizes are 32-bit values.
bool FitsInBlock(int nWidth, int nHeight, std::uint16_t bitCount, std::uint16_t paletteBytes)
{
    if (nWidth < 0 || nHeight < 0)
        return false;
    // The row length is taken in 32-bit arithmetic; where that wraps, the header would
    // describe rows longer than the block holds.
    if (std::uint64_t(nWidth) * bitCount + 31 > std::numeric_limits<std::uint32_t>::max())
        return false;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    const std::uint64_t rowBytes = (std::uint64_t(nWidth) * bitCount + 31) / 32 * 4;
    // The row length is stored in a signed 32-bit member.
    if (rowBytes > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
        return false;
    const std::uint64_t total = kHeaderBytes + paletteBytes + rowBytes * std::uint64_t(nHeight);
    return total <= std::numeric_limits<std::uint32_t>::max();
}
} // namespace

Depth RoundBitCount(std::uint16_t requested)
{
    if (requested <= 1)
        return {1, 2};
    if (requested <= 4)
        return {4, 16};
    if (requested <= 8)
        return {8, 256};
    // Zero entries also serve as the mark of a 24-bit image, which SetPixelValue and BlendPalette
    // test for.
    return {24, 0};
}

std::uint32_t DibRowBytes(std::uint32_t width, std::uint16_t bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

std::uint8_t* DibBlock::Create(int nWidth, int nHeight, std::uint16_t wBitCount)
{
    // The old block goes first, so a refused size leaves no storage behind that disagrees with the
    // new header.
    m_pBlock.reset();
    const Depth depth = RoundBitCount(wBitCount);
    m_nPaletteEntries = depth.paletteEntries;
    m_nRowBytes = std::int32_t(DibRowBytes(std::uint32_t(nWidth), depth.bitCount));

    m_header = DibHeader{};
    m_header.biWidth = nWidth;
    m_header.biHeight = nHeight;
    m_header.biPlanes = 1;
    m_header.biBitCount = depth.bitCount;
    m_header.biSizeImage = std::uint32_t(m_nRowBytes) * std::uint32_t(nHeight);

    if (!FitsInBlock(nWidth, nHeight, depth.bitCount, GetPaletteBytes()))
        throw std::bad_alloc();
    // The table and pixels start uninitialised; the caller must write both before drawing.
    m_pBlock = std::make_unique_for_overwrite<std::uint8_t[]>(GetTotalBytes());
    std::memcpy(m_pBlock.get(), &m_header, kHeaderBytes);
    return m_pBlock.get();
}

std::uint8_t* DibBlock::GetBits()
{
    // At 8 bits the pixels start at 40 + 1024 = 1064.
    return m_pBlock ? m_pBlock.get() + m_header.biSize + GetPaletteBytes() : nullptr;
}

const std::uint8_t* DibBlock::GetBits() const
{
    return m_pBlock ? m_pBlock.get() + m_header.biSize + GetPaletteBytes() : nullptr;
}

std::uint16_t DibBlock::GetPaletteBytes() const
{
    return std::uint16_t(4 * m_nPaletteEntries);
}

std::uint32_t DibBlock::GetTotalBytes() const
{
    return m_header.biSize + GetPaletteBytes() + m_header.biSizeImage;
}

std::uint8_t* DibBlock::PaletteEntry(int nIndex)
{
    // The mask comes before the range check: -1 becomes 255, and 256 wraps to entry 0 instead of
    // being ignored.
    const int index = nIndex & 0xFF;
    if (!m_pBlock || index >= m_nPaletteEntries)
        return nullptr;
    return m_pBlock.get() + m_header.biSize + 4 * index;
}

void DibBlock::SetPaletteColor(int nIndex, std::uint8_t byRed, std::uint8_t byGreen,
                               std::uint8_t byBlue)
{
    if (std::uint8_t* entry = PaletteEntry(nIndex))
    {
        entry[0] = byBlue;
        entry[1] = byGreen;
        entry[2] = byRed;
        entry[3] = 0;
    }
}

void DibBlock::SetPixelValue(int x, int y, std::uint8_t value)
{
    if (!m_pBlock || m_nPaletteEntries == 0)
        return;
    if (x < 0 || y < 0 || x >= m_header.biWidth || y >= m_header.biHeight)
        return;
    // Rows are stored bottom-up: in an image 10 high, y = 0 is stored row 9.
    std::uint8_t* row = GetBits() + std::size_t(m_header.biHeight - y - 1) * m_nRowBytes;
    if (m_header.biBitCount == 8)
    {
        row[x] = value;
        return;
    }
    // Packed depths: the leftmost pixel sits in the byte's high bits.
    const int bits = m_header.biBitCount;
    const int perByte = 8 / bits;
    // At 4 bits, x = 0 gives shift 4 and mask 0xF0, x = 1 shift 0 and mask 0x0F; at 1 bit, x = 2
    // gives shift 5 and mask 0x20.
    const int shift = (perByte - 1 - x % perByte) * bits;
    const std::uint8_t mask = std::uint8_t(((1 << bits) - 1) << shift);
    std::uint8_t& byte = row[x / perByte];
    // The byte's other pixels are kept, and value bits beyond the depth are masked off.
    byte = std::uint8_t((byte & ~mask) | ((value << shift) & mask));
}

void DibBlock::BlendPalette(Colour crTarget, int nPercent)
{
    if (!m_pBlock || m_nPaletteEntries == 0)
        return;
    // With p = 25, a channel of 200 blended towards 100 becomes (200 * 75 + 100 * 25) / 100 = 175.
    const int p = std::clamp(nPercent, 0, 100);
    // Palette entries are blue, green, red.
    const int target[3] = {BlueOf(crTarget), GreenOf(crTarget), RedOf(crTarget)};
    std::uint8_t* entry = m_pBlock.get() + m_header.biSize;
    for (int i = 0; i < m_nPaletteEntries; ++i, entry += 4)
        for (int c = 0; c < 3; ++c)
            entry[c] = std::uint8_t((entry[c] * (100 - p) + target[c] * p) / 100);
}

std::uint32_t DibBlock::CopyFrom(const DibBlock& rSource)
{
    // Must come before Create, which would free the very block to be copied.
    if (&rSource == this)
        return m_pBlock ? GetTotalBytes() : 0;
    if (!rSource.m_pBlock)
    {
        // Nothing to copy: take the source's shape, hold no storage.
        m_pBlock.reset();
        m_header = rSource.m_header;
        m_nRowBytes = rSource.m_nRowBytes;
        m_nPaletteEntries = rSource.m_nPaletteEntries;
        return 0;
    }
    // The source's bit count is already a rounded depth, so Create gives the same layout and the
    // totals agree.
    if (!Create(rSource.m_header.biWidth, rSource.m_header.biHeight, rSource.m_header.biBitCount))
        return 0;
    const std::uint32_t total = GetTotalBytes();
    std::memcpy(m_pBlock.get(), rSource.m_pBlock.get(), total);
    return total;
}

void DibBlock::FillPixels(std::uint8_t value)
{
    // The fill covers row padding too, and at packed depths one value byte holds several pixels.
    if (m_pBlock)
        std::memset(GetBits(), value, m_header.biSizeImage);
}
} // namespace pathpicker::shade
