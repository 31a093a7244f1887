#include "ShadeHarness.h"

#include "tests/win/support/WindowDriver.h"

#include <cstdio>

namespace shade_test
{
ShadeDialog::ShadeDialog(UINT nTemplate, int firstId, int count)
    : CDialog(nTemplate, nullptr), m_nTemplate(nTemplate), m_nFirstId(firstId), m_nCount(count)
{
}

ShadeDialog::~ShadeDialog()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL ShadeDialog::Open()
{
    if (!Create(m_nTemplate, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    ::SetActiveWindow(m_hWnd);
    UpdateWindow();
    Pump(50);
    return TRUE;
}

void ShadeDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < m_nCount; ++i)
        DDX_Control(pDX, m_nFirstId + i, m_buttons[static_cast<std::size_t>(i)]);
}

Canvas::Canvas(int width, int height, COLORREF fill) : m_nWidth(width), m_nHeight(height)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hdc = ::CreateCompatibleDC(nullptr);
    m_hbm = ::CreateDIBSection(m_hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<std::uint32_t*>(bits);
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
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    ::GdiFlush();
    const std::uint32_t p = m_pBits[y * m_nWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void Canvas::GrabScreen(const RECT& screen)
{
    const HDC hdcScreen = ::GetDC(nullptr);
    ::BitBlt(m_hdc, 0, 0, m_nWidth, m_nHeight, hdcScreen, screen.left, screen.top, SRCCOPY);
    ::ReleaseDC(nullptr, hdcScreen);
}

double Canvas::Brightness() const
{
    double sum = 0;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
        {
            const COLORREF c = At(x, y);
            sum += GetRValue(c) + GetGValue(c) + GetBValue(c);
        }
    return sum / (double(m_nWidth) * m_nHeight);
}

COLORREF TableColour(const CDibImage& image, int index)
{
    const BYTE* entry = image.Block().GetBlock() + 40 + 4 * index;
    return RGB(entry[2], entry[1], entry[0]);
}

COLORREF ImageColour(const CDibImage& image, int x, int y)
{
    const shade::DibBlock& b = image.Block();
    const BYTE* row = b.GetBits() + (b.GetHeight() - 1 - y) * b.GetRowBytes();
    return TableColour(image, row[x]);
}

RECT ScreenRectOf(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return r;
}

std::string Hex(COLORREF c)
{
    char buf[16];
    std::snprintf(buf, sizeof(buf), "0x%06lX", static_cast<unsigned long>(c));
    return buf;
}

void Pump(DWORD ms)
{
    pp::test::PumpFor(ms);
}
} // namespace shade_test
