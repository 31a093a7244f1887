#pragma once

#include <pathpicker/controls/image_button/CImageButton.h>
#include <pathpicker/controls/shaded_button/CDibImage.h>
#include <pathpicker/controls/shaded_button/ShadeFace.h>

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
    // Repaints nothing.
    DWORD SetShadeStyle(UINT nStyle, BYTE byGranularity, BYTE byHighlight, BYTE byColoring,
                        COLORREF crColor);

    // Draws nothing without a DC; the rectangle is not used.
    DWORD PaintFace(CDC* pDC, CRect* pRect) override;
    // Draws nothing without a DC or without a rectangle.
    DWORD PaintEdge(CDC* pDC, CRect* pRect) override;

protected:
    CDibImage m_dibFace;
    CDibImage m_dibHotFace;
};
