#pragma once

#include "controls/shaded_button/CShadedButton.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace shade_test
{
// Opens the protected state to the tests.
class ProbeShadedButton : public CShadedButton
{
public:
    using CShadedButton::m_bHover;
    using CShadedButton::m_bPushed;
    using CShadedButton::m_dibFace;
    using CShadedButton::m_dibHotFace;
};

// A modeless dialog from a template whose buttons from firstId on are shaded
// buttons.
class ShadeDialog : public CDialog
{
public:
    ShadeDialog(UINT nTemplate, int firstId, int count);
    ~ShadeDialog() override;

    // Shown and active; FALSE when the window could not be made.
    BOOL Open();

    std::array<ProbeShadedButton, 9> m_buttons;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    UINT m_nTemplate;
    int m_nFirstId;
    int m_nCount;
};

// A 32-bit top-down DIB section selected into a memory DC: what is drawn into
// it can be read back exactly.
class Canvas
{
public:
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_hdc; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    COLORREF At(int x, int y) const;
    // Copies what the screen shows at this rectangle (screen coordinates).
    void GrabScreen(const RECT& screen);
    // Mean of red + green + blue over the canvas.
    double Brightness() const;

private:
    int m_nWidth;
    int m_nHeight;
    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
    std::uint32_t* m_pBits = nullptr;
};

// The colour an image shows at (x, y from the top): its table entry for the
// stored pixel value, 8-bit images only.
COLORREF ImageColour(const CDibImage& image, int x, int y);
COLORREF TableColour(const CDibImage& image, int index);
RECT ScreenRectOf(HWND hwnd);
std::string Hex(COLORREF c);
void Pump(DWORD ms);
} // namespace shade_test
