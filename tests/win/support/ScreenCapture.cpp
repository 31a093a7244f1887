#include "ScreenCapture.h"

#include "WindowDriver.h"

#include <optional>

namespace pp::test
{
ScreenCapture::ScreenCapture(RECT r)
    : m_width(r.right - r.left), m_height(r.bottom - r.top),
      m_pixels(static_cast<size_t>(m_width) * m_height)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_width;
    // A negative height makes the rows run top-down, so row 0 in m_pixels is the top one.
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, m_width, m_height, screen, r.left, r.top, SRCCOPY);
    // GDI may batch the copy; the bits are complete only after the flush.
    GdiFlush();
    const auto* src = static_cast<const std::uint32_t*>(bits);
    m_pixels.assign(src, src + m_pixels.size());
    // A bitmap must be out of the DC before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

ScreenCapture ScreenCapture::OfWindow(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return ScreenCapture(r);
}

COLORREF ScreenCapture::At(int x, int y) const
{
    // DIB pixels are 0x00RRGGBB; a COLORREF has red in the low byte.
    std::uint32_t p = m_pixels[static_cast<size_t>(y) * m_width + x];
    // A pixel of 0x00112233 has red 0x11 and comes back as 0x00332211.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

double ScreenCapture::Brightness(RECT a) const
{
    double sum = 0;
    int n = 0;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x, ++n)
        {
            COLORREF c = At(x, y);
            sum += GetRValue(c) + GetGValue(c) + GetBValue(c);
        }
    return n ? sum / n : 0;
}

namespace
{
bool NothingToPaint(HWND hwnd)
{
    if (GetUpdateRect(hwnd, nullptr, FALSE))
        return false;
    for (HWND child : Descendants(hwnd))
        if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE))
            return false;
    return true;
}
} // namespace

bool WaitUntilDrawn(HWND hwnd, DWORD timeoutMs)
{
    // Three equal captures 100 ms apart, with nothing to paint at each.
    constexpr DWORD kApartMs = 100;
    constexpr int kEqual = 3;
    std::optional<ScreenCapture> last;
    DWORD lastAt = 0;
    int equal = 0;
    return PumpUntil(
        [&]
        {
            if (!NothingToPaint(hwnd))
            {
                equal = 0;
                last.reset();
                return false;
            }
            if (last && GetTickCount() - lastAt < kApartMs)
                return false;
            ScreenCapture shot = ScreenCapture::OfWindow(hwnd);
            equal = last && shot == *last ? equal + 1 : 1;
            last = std::move(shot);
            lastAt = GetTickCount();
            return equal >= kEqual;
        },
        timeoutMs);
}
} // namespace pp::test
