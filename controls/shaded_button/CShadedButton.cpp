/*
 * Keeps two generated bitmaps for a button, a normal and a hot face, and paints the one the hover
 * state calls for. SetShadeStyle stores the request; MakeFaces renders both bitmaps from it, the
 * window's size and the current colours, and notes what they were made for. RebuildLook compares
 * that note with the present state and renders again only on a difference.
 */
#include <pathpicker/controls/shaded_button/CShadedButton.h>

#include <pathpicker/controls/image_button/ButtonFacePlan.h>
#include <pathpicker/framework/GeometryConvert.h>
#include <pathpicker/framework/SystemLook.h>

#include <cstdlib>
#include <new>

using namespace pathpicker;

namespace
{
// The C runtime's sequence, shared with every other user on this thread and
// never seeded here, so equal buttons still get different grain.
int CrtRandom()
{
    // The mask holds the value to 0 to 32767, the range RandomSource promises, even where RAND_MAX
    // is larger.
    return std::rand() & 0x7FFF;
}
} // namespace

CShadedButton::CShadedButton() = default;

CShadedButton::~CShadedButton() = default;

DWORD CShadedButton::SetShadeStyle(UINT nStyle, BYTE byGranularity, BYTE byHighlight,
                                   BYTE byColoring, COLORREF crColor)
{
    m_shadeAsked = shade::ShadeParams{nStyle, byGranularity, byHighlight, byColoring, crColor};
    m_bShadeAsked = true;
    return MakeFaces();
}

DWORD CShadedButton::MakeFaces()
{
    CRect rc;
    GetWindowRect(&rc);
    const ColourScheme scheme = ColourSchemeFor(m_hWnd);
    const SystemColours system = CurrentSystemColours();
    const shade::ButtonColours colours = shade::FaceColoursFor(scheme, system);
    // Noted before the attempt, so after a failed allocation RebuildLook finds a match and does
    // not retry until the size, scheme or system colours change.
    m_sizeFaces = rc.Size();
    m_schemeFaces = scheme;
    m_systemFaces = system;
    m_coloursFaces = colours;
    try
    {
        return shade::MakeFaces(m_dibFace.Block(), m_dibHotFace.Block(), rc.Width(), rc.Height(),
                                shade::ParamsFor(scheme, m_shadeAsked, colours), colours,
                                CrtRandom);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
}

void CShadedButton::RebuildLook()
{
    CImageButton::RebuildLook();
    if (!m_bShadeAsked || !::IsWindow(m_hWnd))
        return;
    CRect rc;
    GetWindowRect(&rc);
    if (rc.Size() == m_sizeFaces && ColourSchemeFor(m_hWnd) == m_schemeFaces &&
        CurrentSystemColours() == m_systemFaces)
        return;
    MakeFaces();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

DWORD CShadedButton::PaintFace(CDC* pDC, CRect* /*pRect*/)
{
    if (!pDC)
        return 0;
    const HDC hdc = pDC->GetSafeHdc();
    // The pushed look needs hover too: the hot face then moves one pixel right and down.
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
    if (!pDC || !pRect)
        return 0;
    // The system's edge colours are light ones: on a dark face the edge takes the face's own ends.
    if (m_bShadeAsked && m_schemeFaces == ColourScheme::Dark)
    {
        for (const imgbtn::EdgeBand& band :
             imgbtn::FlatBorder(ToRect(*pRect), m_bPushed != FALSE, static_cast<int>(m_nDpi)))
        {
            // Two inks take the light end; every other ink takes the shadow.
            const bool bLight =
                band.ink == imgbtn::EdgeInk::Highlight || band.ink == imgbtn::EdgeInk::Light;
            CBrush brush(bLight ? m_coloursFaces.highlight : m_coloursFaces.shadow);
            pDC->FillRect(ToCRect(band.rect), &brush);
        }
        return 0;
    }
    CImageButton::PaintEdge(pDC, pRect);
    return 0;
}
