/*
 * Creates pens and hands them to CGdiObject's ownership. The constructor throws on failure, while
 * the two create methods return FALSE and keep the pen already held.
 */
#include "framework/CPen.h"

#include "framework/AfxTempMap.h"

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    AttachOrThrow(::CreatePen(nPenStyle, nWidth, crColor));
}

CPen* CPen::FromHandle(HPEN hPen)
{
    if (hPen == nullptr)
        return nullptr;
    // The function given to the map nulls the handle, so destroying a wrapper does not delete the
    // borrowed pen.
    static CTempMap<CPen, HPEN> map([](CPen& p) { p.m_hObject = nullptr; },
                                    CTempMap<CPen, HPEN>::ForProcess);
    return map.Get(hPen,
                   [](HPEN h)
                   {
                       auto p = std::make_unique<CPen>();
                       p->m_hObject = h;
                       return p;
                   });
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}
