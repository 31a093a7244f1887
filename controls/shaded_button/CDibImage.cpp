#include <pathpicker/controls/shaded_button/CDibImage.h>

#include <pathpicker/framework/CException.h>

#include <cstddef>
#include <new>

using namespace pathpicker;

// The block is handed to the platform as its BITMAPINFO.
static_assert(sizeof(shade::DibHeader) == sizeof(BITMAPINFOHEADER));
// Equal sizes would not reveal two fields that had changed places, so the offsets are compared as
// well.
static_assert(offsetof(shade::DibHeader, biWidth) == offsetof(BITMAPINFOHEADER, biWidth));
static_assert(offsetof(shade::DibHeader, biHeight) == offsetof(BITMAPINFOHEADER, biHeight));
static_assert(offsetof(shade::DibHeader, biPlanes) == offsetof(BITMAPINFOHEADER, biPlanes));
static_assert(offsetof(shade::DibHeader, biBitCount) == offsetof(BITMAPINFOHEADER, biBitCount));
static_assert(offsetof(shade::DibHeader, biCompression) ==
              offsetof(BITMAPINFOHEADER, biCompression));
static_assert(offsetof(shade::DibHeader, biSizeImage) == offsetof(BITMAPINFOHEADER, biSizeImage));
static_assert(offsetof(shade::DibHeader, biClrImportant) ==
              offsetof(BITMAPINFOHEADER, biClrImportant));

CDibImage::CDibImage() = default;

CDibImage::~CDibImage() = default;

BYTE* CDibImage::Create(int nWidth, int nHeight, WORD wBitCount)
{
    try
    {
        // The pointer returned is the start of the block, where the header lies; the pixels start
        // at GetBits().
        return m_block.Create(nWidth, nHeight, wBitCount);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
}

BYTE* CDibImage::GetBits()
{
    return m_block.GetBits();
}

WORD CDibImage::GetPaletteBytes() const
{
    return m_block.GetPaletteBytes();
}

DWORD CDibImage::GetTotalBytes() const
{
    return m_block.GetTotalBytes();
}

void CDibImage::SetPaletteColor(int nIndex, BYTE byRed, BYTE byGreen, BYTE byBlue)
{
    m_block.SetPaletteColor(nIndex, byRed, byGreen, byBlue);
}

void CDibImage::SetPixelValue(int x, int y, BYTE value)
{
    m_block.SetPixelValue(x, y, value);
}

void CDibImage::BlendPalette(COLORREF crTarget, int nPercent)
{
    m_block.BlendPalette(crTarget, nPercent);
}

// If the allocation fails, this image's former picture is already gone, because the block releases
// its storage before it asks for more.
DWORD CDibImage::CopyFrom(const CDibImage& rSource)
{
    try
    {
        return m_block.CopyFrom(rSource.m_block);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
}

void CDibImage::FillPixels(BYTE value)
{
    m_block.FillPixels(value);
}

BOOL CDibImage::Draw(HDC hdc, int x, int y)
{
    const BYTE* block = m_block.GetBlock();
    if (!block || !hdc)
        return FALSE;
    // Create refuses negative sizes, so a block with storage has a width and height that survive
    // the unsigned casts below.
    const shade::DibHeader& header = m_block.GetHeader();
    ::SetStretchBltMode(hdc, COLORONCOLOR);
    ::SetDIBitsToDevice(hdc, x, y, static_cast<DWORD>(header.biWidth),
                        static_cast<DWORD>(header.biHeight), 0, 0, 0,
                        static_cast<UINT>(header.biHeight), m_block.GetBits(),
                        reinterpret_cast<const BITMAPINFO*>(block), DIB_RGB_COLORS);
    // GDI's result is not examined; TRUE means that there was storage and a DC.
    return TRUE;
}
