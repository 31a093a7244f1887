#pragma once

#include <pathpicker/controls/image_button/CImageButton.h>
#include <pathpicker/controls/shaded_button/CDibImage.h>
#include <pathpicker/controls/shaded_button/ShadeFace.h>
#include <pathpicker/framework/Palette.h>

// An image button whose face is a generated 8-bit picture, drawn lighter
// while the pointer is over it.
class CShadedButton : public CImageButton
{
public:
    using enum pathpicker::shade::ShadeStyle;

    CShadedButton();
    ~CShadedButton() override;

    // Measures the window, so the window must exist: before it does, the faces
    // are 0 x 0. Returns the hot face's byte count, 0 when it has no storage.
    // Repaints nothing. The arguments are kept: the faces are made again from
    // them when the button's size, its DPI or the system's colours or scheme
    // change, and in the dark scheme they are made from a dark base.
    DWORD SetShadeStyle(UINT nStyle, BYTE byGranularity, BYTE byHighlight, BYTE byColoring,
                        COLORREF crColor);

    // Draws nothing without a DC; the rectangle is not used.
    DWORD PaintFace(CDC* pDC, CRect* pRect) override;
    // Draws nothing without a DC or without a rectangle.
    DWORD PaintEdge(CDC* pDC, CRect* pRect) override;

protected:
    // The image button's look, then the faces again from the kept arguments when the window's
    // size, the scheme or the system colours differ from those they were made for (repainted
    // then); the same faces, and grain, otherwise. No faces before the first SetShadeStyle.
    void RebuildLook() override;

    CDibImage m_dibFace;
    CDibImage m_dibHotFace;

private:
    DWORD MakeFaces();

    bool m_bShadeAsked = false;
    pathpicker::shade::ShadeParams m_shadeAsked;
    // What the faces now shown were made for.
    CSize m_sizeFaces;
    pathpicker::ColourScheme m_schemeFaces = pathpicker::ColourScheme::Classic;
    pathpicker::SystemColours m_systemFaces;
    pathpicker::shade::ButtonColours m_coloursFaces;
};
