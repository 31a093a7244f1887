/*
 * Creates bitmaps through GDI, passing each new handle to Attach, and finds wrappers for handles
 * that came from elsewhere.
 */
#include "framework/CBitmap.h"

#include "framework/AfxTempMap.h"
#include "framework/AfxWin.h"
#include "framework/CDC.h"

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    if (hBitmap == nullptr)
        return nullptr;
    // ForProcess makes ClearAll skip this map, so a returned pointer stays valid across messages.
    // The detacher runs when the map is destroyed, keeping the wrapper's destructor from deleting
    // a foreign handle.
    static CTempMap<CBitmap, HBITMAP> map([](CBitmap& b) { b.m_hObject = nullptr; },
                                          CTempMap<CBitmap, HBITMAP>::ForProcess);
    return map.Get(hBitmap,
                   [](HBITMAP h)
                   {
                       auto p = std::make_unique<CBitmap>();
                       p->m_hObject = h;
                       return p;
                   });
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap)
{
    return Attach(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}
