/*
 * Provides the dialog, handles and checkers for feeding wrong input to the controls. Open creates
 * the dialog, whose data exchange first runs the caller's hook and then attaches the three
 * controls. The remaining helpers show side effects: pixels changed, icons destroyed, other
 * windows invalidated or bytes written outside a buffer.
 */
#include "BadInputHarness.h"

#include "BadInputIds.h"

#include "tests/win/support/ModelessDialog.h"
#include "tests/win/support/WindowDriver.h"

#include <algorithm>
#include <vector>

namespace bad_input
{
BadInputDialog::BadInputDialog() : CDialog(IDD_BAD_INPUT, nullptr) {}

BadInputDialog::~BadInputDialog()
{
    // The window has to go while the derived object and its attached controls still exist.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL BadInputDialog::Open()
{
    return pp::test::OpenModeless(*this, IDD_BAD_INPUT);
}

void BadInputDialog::ClickLink()
{
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LINK, STN_CLICKED),
                reinterpret_cast<LPARAM>(m_link.GetSafeHwnd()));
}

void BadInputDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The controls have no window yet at this point, which is the state the hook is meant to
    // exercise.
    if (m_beforeAttach)
        m_beforeAttach(*this);
    DDX_Control(pDX, IDC_IMAGE_BUTTON, m_button);
    DDX_Control(pDX, IDC_SHADED_BUTTON, m_shaded);
    DDX_Control(pDX, IDC_LINK, m_link);
}

HICON MakeIcon()
{
    constexpr int kSide = 32;
    // AND bits of 0 with XOR bits of 1 make every pixel opaque white.
    const std::vector<BYTE> andMask(kSide * kSide / 8, 0x00);
    const std::vector<BYTE> xorMask(kSide * kSide / 8, 0xFF);
    return ::CreateIcon(::GetModuleHandleA(nullptr), kSide, kSide, 1, 1, andMask.data(),
                        xorMask.data());
}

HCURSOR MakeCursor()
{
    constexpr int kSide = 32;
    // AND bits of 1 with XOR bits of 0 leave the screen unchanged, so the cursor is invisible.
    const std::vector<BYTE> andMask(kSide * kSide / 8, 0xFF);
    const std::vector<BYTE> xorMask(kSide * kSide / 8, 0x00);
    return ::CreateCursor(::GetModuleHandleA(nullptr), 0, 0, kSide, kSide, andMask.data(),
                          xorMask.data());
}

RECT ChangedBounds(const Canvas& canvas, COLORREF fill)
{
    // Starts inside out so the first hit sets all four sides: a lone pixel at (3, 5) gives 3, 5,
    // 4, 6.
    RECT bounds{canvas.Width(), canvas.Height(), 0, 0};
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, y) != fill)
                bounds =
                    RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                         std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
    // Any hit makes right at least 1, so 0 means nothing changed.
    if (bounds.right == 0)
        return RECT{};
    return bounds;
}

bool IconAlive(HICON hIcon)
{
    ICONINFO info{};
    if (!::GetIconInfo(hIcon, &info))
        return false;
    // GetIconInfo hands out new bitmaps that the caller must delete.
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    return true;
}

BystanderWindow::BystanderWindow()
    : m_hwnd(::CreateWindowExA(0, "STATIC", "bystander", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                               200, 200, nullptr, nullptr, nullptr, nullptr))
{
    PumpFor(100);
}

BystanderWindow::~BystanderWindow()
{
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
}

void BystanderWindow::Validate()
{
    ::UpdateWindow(m_hwnd);
}

bool BystanderWindow::Invalidated() const
{
    return ::GetUpdateRect(m_hwnd, nullptr, FALSE) != FALSE;
}

// Lays out 64 guard bytes, the region, then 64 more; a size of 10 makes 138 bytes.
GuardedBuffer::GuardedBuffer(std::size_t size, char fill) : m_size(size), m_bytes(kGuard, kPattern)
{
    m_bytes.append(size, fill);
    m_bytes.append(kGuard, kPattern);
}

std::string GuardedBuffer::GuardDamage() const
{
    for (std::size_t i = 0; i < kGuard; ++i)
    {
        // Index 63 is the byte just before the region and is reported as byte 1.
        if (m_bytes[i] != kPattern)
            return "byte " + std::to_string(kGuard - i) + " before the buffer";
        if (m_bytes[kGuard + m_size + i] != kPattern)
            return "byte " + std::to_string(i) + " after the buffer";
    }
    return {};
}
} // namespace bad_input
