#pragma once

#include <pathpicker/framework/CDC.h>
#include <pathpicker/framework/CGdiObject.h>

class CBitmap : public CGdiObjectOf<CBitmap, HBITMAP>
{
public:
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
    {
        return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
    }
};
