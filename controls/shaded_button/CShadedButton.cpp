#include <pathpicker/controls/shaded_button/CShadedButton.h>

#include <cstdlib>
#include <new>

using namespace pathpicker;

namespace
{
// The C runtime's sequence, shared with every other user on this thread and
// never seeded here, so equal buttons still get different grain.
int CrtRandom()
{
    return std::rand() & 0x7FFF;
}
} // namespace

CShadedButton::CShadedButton() = default;

CShadedButton::~CShadedButton() = default;

DWORD CShadedButton::SetShadeStyle(UINT nStyle, BYTE byGranularity, BYTE byHighlight,
                                   BYTE byColoring, COLORREF crColor)
{
    CRect rc;
    GetWindowRect(&rc);
    shade::ButtonColours colours;
    colours.highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    colours.face = ::GetSysColor(COLOR_BTNFACE);
    colours.shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const shade::ShadeParams params{nStyle, byGranularity, byHighlight, byColoring, crColor};
    try
    {
        return shade::MakeFaces(m_dibFace.Block(), m_dibHotFace.Block(), rc.Width(), rc.Height(),
                                params, colours, CrtRandom);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
}

DWORD CShadedButton::PaintFace(CDC* pDC, CRect* /*pRect*/)
{
    if (!pDC)
        return 0;
    const HDC hdc = pDC->GetSafeHdc();
    if (!m_bHover)
        m_dibFace.Draw(hdc, 0, 0);
    else if (m_bPushed)
        m_dibHotFace.Draw(hdc, 1, 1);
    else
        m_dibHotFace.Draw(hdc, 0, 0);
    return 0;
}

DWORD CShadedButton::PaintEdge(CDC* pDC, CRect* pRect)
{
    // The image button's edge needs both a DC and a rectangle.
    if (pDC && pRect)
        CImageButton::PaintEdge(pDC, pRect);
    return 0;
}
