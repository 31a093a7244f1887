/*
 * Hosts shaded buttons in a modeless dialog and works out, from an image's stored block, the
 * colours it should show. Data exchange attaches the buttons to consecutive control ids.
 */
#include "ShadeHarness.h"

#include "tests/win/support/ModelessDialog.h"
#include "tests/win/support/WindowDriver.h"

using namespace pathpicker;

namespace shade_test
{
ShadeDialog::ShadeDialog(UINT nTemplate, int firstId, int count)
    : CDialog(nTemplate, nullptr), m_nTemplate(nTemplate), m_nFirstId(firstId), m_nCount(count)
{
}

ShadeDialog::~ShadeDialog()
{
    // Destroys the window while the button members still exist.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL ShadeDialog::Open()
{
    return pp::test::OpenModeless(*this, m_nTemplate);
}

void ShadeDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The count must not exceed the array's nine elements, as the index is unchecked.
    for (int i = 0; i < m_nCount; ++i)
        DDX_Control(pDX, m_nFirstId + i, m_buttons[static_cast<std::size_t>(i)]);
}

COLORREF TableColour(const CDibImage& image, int index)
{
    const BYTE* entry = image.Block().GetBlock() + 40 + 4 * index;
    return RGB(entry[2], entry[1], entry[0]);
}

COLORREF ImageColour(const CDibImage& image, int x, int y)
{
    const shade::DibBlock& b = image.Block();
    // Rows are stored bottom up: with height 3, y = 0 reads stored row 2.
    const BYTE* row = b.GetBits() + (b.GetHeight() - 1 - y) * b.GetRowBytes();
    return TableColour(image, row[x]);
}

RECT ScreenRectOf(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return r;
}

} // namespace shade_test
