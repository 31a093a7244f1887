/*
 * Turns a face name and a size in tenths of a point into a GDI font held by the CFont; the device
 * context serves only to give the vertical resolution.
 */
#include <pathpicker/framework/CFont.h>

#include <pathpicker/framework/CDC.h>

#include <cstdlib>

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName != nullptr)
        ::lstrcpyn(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    HDC hDC = pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
    HDC hScreen = hDC == nullptr ? ::GetDC(nullptr) : nullptr;
    // At 96 dpi a size of 90 becomes 90 * 96 / 720 = 12 pixels.
    const int dpi = ::GetDeviceCaps(hDC != nullptr ? hDC : hScreen, LOGPIXELSY);
    if (hScreen != nullptr)
        ::ReleaseDC(nullptr, hScreen);
    // Tenths of a point to pixels; negative asks for the character height.
    logFont.lfHeight = -::MulDiv(std::abs(nPointSize), dpi, 720);
    return CreateFontIndirect(&logFont);
}
