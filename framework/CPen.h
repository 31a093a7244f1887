/*
 * A GDI pen, made either by a constructor that throws or by a call that returns FALSE.
 */
#pragma once

#include <pathpicker/framework/CGdiObject.h>

class CPen : public CGdiObjectOf<CPen, HPEN>
{
public:
    CPen() = default;
    // Throws CResourceException when the pen cannot be made.
    CPen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        AttachOrThrow(::CreatePen(nPenStyle, nWidth, crColor));
    }

    // On failure the pen held before stays, since Attach refuses null first.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
};
