#pragma once

#include <pathpicker/framework/COwnerDrawCtrl.h>

// A static control; an SS_OWNERDRAW one paints in DrawItem.
class CStatic : public COwnerDrawCtrl
{
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xFFFF)
    {
        return CWnd::Create(_T("STATIC"), lpszText, dwStyle, rect, pParentWnd, nID);
    }
};
