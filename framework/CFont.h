#pragma once

#include <pathpicker/framework/CGdiObject.h>

class CDC;

class CFont : public CGdiObjectOf<CFont, HFONT>
{
public:
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont)
    {
        return Attach(::CreateFontIndirect(lpLogFont));
    }
    // nPointSize in tenths of a point, converted with pDC's (or the screen's)
    // vertical resolution.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
};
