#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace pp::test
{
// A 32-bit top-down DIB section selected into a memory DC and filled with one colour: what is
// drawn into it is read back exactly, pixel by pixel, as COLORREF.
class Canvas
{
public:
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_hdc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // CLR_INVALID outside the canvas.
    COLORREF At(int x, int y) const;
    // How many pixels of a rectangle have this colour.
    int Count(const RECT& r, COLORREF c) const;
    // How many pixels differ from the fill colour.
    int ChangedPixels() const;
    // Mean of red + green + blue over the canvas.
    double Brightness() const;
    // Copies what the screen shows at this rectangle (screen coordinates).
    void GrabScreen(const RECT& screen);

private:
    COLORREF Pixel(int x, int y) const;

    int m_width;
    int m_height;
    COLORREF m_fill;
    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
    std::uint32_t* m_bits = nullptr;
};

// A colour as 0x00BBGGRR text, for failure messages.
std::string Hex(COLORREF c);
} // namespace pp::test
