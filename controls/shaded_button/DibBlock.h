#pragma once

#include <pathpicker/framework/Colour.h>

#include <cstdint>
#include <memory>

namespace pathpicker::shade
{
// Byte for byte the platform's BITMAPINFOHEADER, so the block can be handed
// to the device-independent bitmap functions as it is.
struct DibHeader
{
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(DibHeader) == 40);

struct Depth
{
    std::uint16_t bitCount;
    std::uint16_t paletteEntries;
    bool operator==(const Depth&) const = default;
};

// The supported depth at or above the requested bit count: 1, 4, 8 or 24.
Depth RoundBitCount(std::uint16_t requested);
// A row rounded up to whole 32-bit words, in unsigned 32-bit arithmetic.
std::uint32_t DibRowBytes(std::uint32_t width, std::uint16_t bitCount);

// One heap block: header, colour table, pixel rows bottom-up.
class DibBlock
{
public:
    DibBlock() = default;
    DibBlock(const DibBlock&) = delete;
    DibBlock& operator=(const DibBlock&) = delete;
    DibBlock(DibBlock&&) = default;
    DibBlock& operator=(DibBlock&&) = default;

    // Throws std::bad_alloc when the storage cannot be had, also for sizes
    // that are negative or whose row bits or byte count do not fit in 32
    // bits; the image is then without storage but keeps the new header values.
    std::uint8_t* Create(int nWidth, int nHeight, std::uint16_t wBitCount);
    std::uint8_t* GetBits();
    const std::uint8_t* GetBits() const;
    std::uint16_t GetPaletteBytes() const;
    std::uint32_t GetTotalBytes() const;
    void SetPaletteColor(int nIndex, std::uint8_t byRed, std::uint8_t byGreen, std::uint8_t byBlue);
    // y counts from the top of the picture.
    void SetPixelValue(int x, int y, std::uint8_t value);
    void BlendPalette(Colour crTarget, int nPercent);
    std::uint32_t CopyFrom(const DibBlock& rSource);
    void FillPixels(std::uint8_t value);

    const std::uint8_t* GetBlock() const { return m_pBlock.get(); }
    const DibHeader& GetHeader() const { return m_header; }
    std::int32_t GetRowBytes() const { return m_nRowBytes; }
    std::uint16_t GetPaletteEntries() const { return m_nPaletteEntries; }
    int GetWidth() const { return m_header.biWidth; }
    int GetHeight() const { return m_header.biHeight; }

private:
    std::uint8_t* PaletteEntry(int nIndex);

    std::unique_ptr<std::uint8_t[]> m_pBlock;
    DibHeader m_header;
    std::int32_t m_nRowBytes = 0;
    std::uint16_t m_nPaletteEntries = 0;
};
} // namespace pathpicker::shade
