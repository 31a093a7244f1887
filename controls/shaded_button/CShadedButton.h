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
    // Makes both faces again from the kept arguments when the window's size, the scheme or the
    // system colours differ from those they were made for, and repaints then; the same faces
    // (and grain) otherwise. Nothing before the first SetShadeStyle.
    void RebuildFaces();

    LRESULT OnSizeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnLookChanged(WPARAM wParam, LPARAM lParam);
    void OnSysColorChange();

    CDibImage m_dibFace;
    CDibImage m_dibHotFace;

    DECLARE_MESSAGE_MAP()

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
