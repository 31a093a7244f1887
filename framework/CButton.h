#pragma once

#include <pathpicker/framework/COwnerDrawCtrl.h>

// A button; an owner-drawn one paints in DrawItem.
class CButton : public COwnerDrawCtrl
{
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(_T("BUTTON"), lpszCaption, dwStyle, rect, pParentWnd, nID);
    }
};
