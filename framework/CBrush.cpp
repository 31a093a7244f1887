/*
 * Creates brushes in two ways: constructors throw on failure because they cannot return a result,
 * while the Create methods return what Attach reports. FromHandle instead wraps a brush that it
 * does not own.
 */
#include "framework/CBrush.h"

#include "framework/AfxTempMap.h"
#include "framework/CBitmap.h"

CBrush::CBrush(COLORREF crColor)
{
    AttachOrThrow(::CreateSolidBrush(crColor));
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    AttachOrThrow(::CreateHatchBrush(nIndex, crColor));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    if (hBrush == nullptr)
        return nullptr;
    // One map serves the whole process, so asking twice for the same handle gives the same
    // pointer.
    static CTempMap<CBrush, HBRUSH> map([](CBrush& b) { b.m_hObject = nullptr; },
                                        CTempMap<CBrush, HBRUSH>::ForProcess);
    return map.Get(hBrush,
                   [](HBRUSH h)
                   {
                       auto p = std::make_unique<CBrush>();
                       p->m_hObject = h;
                       return p;
                   });
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // GDI keeps its own copy of the pattern, so the bitmap may be deleted while the brush is still
    // in use.
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}
