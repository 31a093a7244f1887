#pragma once

#include "controls/shaded_button/DibBlock.h"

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
    BYTE* GetBits();
    WORD GetPaletteBytes() const;
    DWORD GetTotalBytes() const;
    void SetPaletteColor(int nIndex, BYTE byRed, BYTE byGreen, BYTE byBlue);
    void SetPixelValue(int x, int y, BYTE value);
    void BlendPalette(COLORREF crTarget, int nPercent);
    DWORD CopyFrom(const CDibImage& rSource);
    void FillPixels(BYTE value);
    BOOL Draw(HDC hdc, int x, int y);

    shade::DibBlock& Block() { return m_block; }
    const shade::DibBlock& Block() const { return m_block; }

private:
    shade::DibBlock m_block;
};
