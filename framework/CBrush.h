#pragma once

#include <pathpicker/framework/CGdiObject.h>

class CBrush : public CGdiObjectOf<CBrush, HBRUSH>
{
public:
    CBrush() = default;
    // Throws CResourceException when the brush cannot be made.
    explicit CBrush(COLORREF crColor) { AttachOrThrow(::CreateSolidBrush(crColor)); }

    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
};
