/*
 * Gives tests a real dialog holding the three controls, and the means to see what drawing, icon
 * handling and buffer writes did. The dialog is modeless: opening it runs the data exchange, which
 * calls an optional hook and then attaches the controls, so the hook must be set before that. The
 * canvas draws into memory whose pixels can be read back, and the guarded buffer surrounds its
 * bytes with a known pattern to reveal writes outside them.
 */
#include "BadInputHarness.h"

#include "BadInputIds.h"

#include "tests/win/support/WindowDriver.h"

#include <vector>

namespace bad_input
{
BadInputDialog::BadInputDialog() : CDialog(IDD_BAD_INPUT, nullptr) {}

BadInputDialog::~BadInputDialog()
{
    // Destroyed here, while the control members attached to its child windows still exist.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL BadInputDialog::Open()
{
    if (!Create(IDD_BAD_INPUT, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    ::SetActiveWindow(m_hWnd);
    UpdateWindow();
    Pump(50);
    return TRUE;
}

void BadInputDialog::ClickLink()
{
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LINK, STN_CLICKED),
                reinterpret_cast<LPARAM>(m_link.GetSafeHwnd()));
}

void BadInputDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The last moment at which the controls are still plain, unsubclassed windows.
    if (m_beforeAttach)
        m_beforeAttach(*this);
    DDX_Control(pDX, IDC_IMAGE_BUTTON, m_button);
    DDX_Control(pDX, IDC_SHADED_BUTTON, m_shaded);
    DDX_Control(pDX, IDC_LINK, m_link);
}

void Pump(DWORD ms)
{
    pp::test::PumpFor(ms);
}

HICON MakeIcon()
{
    constexpr int kSide = 32;
    // AND bits of 0 with XOR bits of 1 make every pixel opaque white; at one bit a pixel, each
    // mask takes 32 * 32 / 8 = 128 bytes. The caller owns the icon.
    const std::vector<BYTE> andMask(kSide * kSide / 8, 0x00);
    const std::vector<BYTE> xorMask(kSide * kSide / 8, 0xFF);
    return ::CreateIcon(::GetModuleHandleA(nullptr), kSide, kSide, 1, 1, andMask.data(),
                        xorMask.data());
}

bool IconAlive(HICON hIcon)
{
    ICONINFO info{};
    if (!::GetIconInfo(hIcon, &info))
        return false;
    // GetIconInfo hands out new bitmaps, which would leak on each call if not deleted.
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    return true;
}

Canvas::Canvas(int width, int height, COLORREF fill)
    : m_nWidth(width), m_nPixels(width * height),
      m_nFill(GetRValue(fill) << 16 | GetGValue(fill) << 8 | GetBValue(fill))
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so pixel (x, y) is at y * width + x.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    m_dc.Attach(::CreateCompatibleDC(nullptr));
    void* bits = nullptr;
    m_hbm = ::CreateDIBSection(m_dc.GetSafeHdc(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<const std::uint32_t*>(bits);
    m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbm);
    const HBRUSH brush = ::CreateSolidBrush(fill);
    const RECT all{0, 0, width, height};
    ::FillRect(m_dc.GetSafeHdc(), &all, brush);
    ::DeleteObject(brush);
    ::GdiFlush();
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    ::DeleteObject(m_hbm);
    ::DeleteDC(m_dc.Detach());
}

COLORREF Canvas::At(int x, int y) const
{
    ::GdiFlush();
    const std::uint32_t p = m_pBits[y * m_nWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int Canvas::ChangedPixels() const
{
    ::GdiFlush();
    int changed = 0;
    for (int i = 0; i < m_nPixels; ++i)
    {
        // The DIB holds 0x00RRGGBB, the reverse of a COLORREF: RGB(255, 128, 0) is compared as
        // 0xFF8000. The unused top byte is masked off.
        if ((m_pBits[i] & 0x00FFFFFF) != m_nFill)
            ++changed;
    }
    return changed;
}

GuardedBuffer::GuardedBuffer(std::size_t size, char fill) : m_size(size), m_bytes(kGuard, kPattern)
{
    m_bytes.append(size, fill);
    m_bytes.append(kGuard, kPattern);
}

std::string GuardedBuffer::GuardDamage() const
{
    for (std::size_t i = 0; i < kGuard; ++i)
    {
        // Distances count outwards from the buffer: i = kGuard - 1 is "byte 1 before", while i = 0
        // on the other side is "byte 0 after".
        if (m_bytes[i] != kPattern)
            return "byte " + std::to_string(kGuard - i) + " before the buffer";
        if (m_bytes[kGuard + m_size + i] != kPattern)
            return "byte " + std::to_string(i) + " after the buffer";
    }
    return {};
}
} // namespace bad_input
