#include "framework/CFont.h"

#include "framework/AfxTempMap.h"
#include "framework/CDC.h"

#include <cstdlib>

CFont* CFont::FromHandle(HFONT hFont)
{
    if (hFont == nullptr)
        return nullptr;
    static CTempMap<CFont, HFONT> map([](CFont& f) { f.m_hObject = nullptr; },
                                      CTempMap<CFont, HFONT>::ForProcess);
    return map.Get(hFont,
                   [](HFONT h)
                   {
                       auto p = std::make_unique<CFont>();
                       p->m_hObject = h;
                       return p;
                   });
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    return Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    if (lpszFaceName != nullptr)
        ::lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
    HDC hScreen = hDC == nullptr ? ::GetDC(nullptr) : nullptr;
    const int dpi = ::GetDeviceCaps(hDC != nullptr ? hDC : hScreen, LOGPIXELSY);
    if (hScreen != nullptr)
        ::ReleaseDC(nullptr, hScreen);
    LOGFONTA logFont = *lpLogFont;
    // Tenths of a point to pixels; negative asks for the character height.
    logFont.lfHeight = -::MulDiv(std::abs(lpLogFont->lfHeight), dpi, 720);
    return CreateFontIndirect(&logFont);
}
