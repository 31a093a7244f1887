#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace pp::test
{
// A copy of what the screen shows in a rectangle, read back pixel by pixel.
class ScreenCapture
{
public:
    explicit ScreenCapture(RECT screenRect);
    // A copy of what a window shows on the screen (it must be visible and on top).
    static ScreenCapture OfWindow(HWND hwnd);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // As COLORREF: 0x00BBGGRR.
    COLORREF At(int x, int y) const;
    // Mean of red + green + blue over a rectangle of the capture.
    double Brightness(RECT area) const;

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};
} // namespace pp::test
