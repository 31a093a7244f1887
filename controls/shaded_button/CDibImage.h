#pragma once

#include <pathpicker/controls/shaded_button/DibBlock.h>

#include <windows.h>

// An in-memory device-independent bitmap in one block, laid out as
// SetDIBitsToDevice reads it; all but Draw is the pure block's work.
class CDibImage
{
public:
    CDibImage();
    virtual ~CDibImage();
    CDibImage(const CDibImage&) = delete;
    CDibImage& operator=(const CDibImage&) = delete;

    // Throws the class library's memory exception when the block cannot be
    // had, also for negative sizes and sizes beyond 32-bit byte counts.
    BYTE* Create(int nWidth, int nHeight, WORD wBitCount);
    // Null while the image holds no storage.
    BYTE* GetBits();
    WORD GetPaletteBytes() const;
    DWORD GetTotalBytes() const;
    // Only the index's low 8 bits count; an entry past the table is ignored.
    void SetPaletteColor(int nIndex, BYTE byRed, BYTE byGreen, BYTE byBlue);
    // y counts from the top. Outside the image, and on 24-bit images, nothing
    // is written; 1- and 4-bit images take the value's low bits, packed.
    void SetPixelValue(int x, int y, BYTE value);
    // Percentages below 0 count as 0, above 100 as 100.
    void BlendPalette(COLORREF crTarget, int nPercent);
    // From a source without storage: this image takes its shape, holds no
    // storage either and returns 0. From itself: unchanged.
    DWORD CopyFrom(const CDibImage& rSource);
    void FillPixels(BYTE value);
    // FALSE, drawing nothing, without storage or without a DC.
    BOOL Draw(HDC hdc, int x, int y);

    pathpicker::shade::DibBlock& Block() { return m_block; }
    const pathpicker::shade::DibBlock& Block() const { return m_block; }

private:
    pathpicker::shade::DibBlock m_block;
};
