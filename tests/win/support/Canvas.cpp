/*
 * Draws into a 32-bit memory bitmap whose pixels can be read directly. The constructor selects the
 * bitmap into its own DC and fills it; painting or GrabScreen then changes it, and the readers
 * compare the result. Each public reader flushes GDI's batched drawing before touching the bits,
 * while Pixel leaves that to its caller.
 */
#include "Canvas.h"

#include <cstdio>

namespace pp::test
{
Canvas::Canvas(int width, int height, COLORREF fill)
    : m_width(width), m_height(height), m_fill(fill)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so y * width + x finds a pixel; 32-bit rows have
    // no padding.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hdc = ::CreateCompatibleDC(nullptr);
    m_hbm = ::CreateDIBSection(m_hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<std::uint32_t*>(bits);
    m_hOld = ::SelectObject(m_hdc, m_hbm);
    const HBRUSH brush = ::CreateSolidBrush(fill);
    const RECT all{0, 0, width, height};
    ::FillRect(m_hdc, &all, brush);
    ::DeleteObject(brush);
}

Canvas::~Canvas()
{
    ::SelectObject(m_hdc, m_hOld);
    ::DeleteObject(m_hbm);
    ::DeleteDC(m_hdc);
}

COLORREF Canvas::At(int x, int y) const
{
    // CLR_INVALID cannot equal a real pixel, so a position outside never matches a colour by
    // accident.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    ::GdiFlush();
    return Pixel(x, y);
}

COLORREF Canvas::Pixel(int x, int y) const
{
    // DIB pixels are 0x00RRGGBB; a COLORREF has red in the low byte.
    const std::uint32_t p = m_bits[y * m_width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int Canvas::Count(const RECT& r, COLORREF c) const
{
    ::GdiFlush();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
        {
            const bool inside = x >= 0 && y >= 0 && x < m_width && y < m_height;
            // Outside pixels count only when CLR_INVALID itself is asked for.
            n += (inside ? Pixel(x, y) : CLR_INVALID) == c ? 1 : 0;
        }
    return n;
}

int Canvas::ChangedPixels() const
{
    return m_width * m_height - Count(RECT{0, 0, m_width, m_height}, m_fill);
}

double Canvas::Brightness() const
{
    ::GdiFlush();
    double sum = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            const COLORREF c = Pixel(x, y);
            // Ranges from 0 for black to 765 for white.
            sum += GetRValue(c) + GetGValue(c) + GetBValue(c);
        }
    return sum / (double(m_width) * m_height);
}

void Canvas::GrabScreen(const RECT& screen)
{
    const HDC hdcScreen = ::GetDC(nullptr);
    ::BitBlt(m_hdc, 0, 0, m_width, m_height, hdcScreen, screen.left, screen.top, SRCCOPY);
    ::ReleaseDC(nullptr, hdcScreen);
}

std::string Hex(COLORREF c)
{
    char buf[16];
    // Blue comes first in a COLORREF, so pure red prints as 0x0000FF.
    std::snprintf(buf, sizeof(buf), "0x%06lX", static_cast<unsigned long>(c));
    return buf;
}
} // namespace pp::test
