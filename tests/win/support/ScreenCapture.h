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

    bool operator==(const ScreenCapture&) const = default;

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// Waits until a window (of any process) and its children have nothing left to paint and the
// screen has shown the same of it for a while: a window that painted in another process reaches
// the screen a moment later, and later still on a loaded machine.
bool WaitUntilDrawn(HWND hwnd, DWORD timeoutMs = 15000);
} // namespace pp::test
