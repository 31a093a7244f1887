#pragma once

#include <pathpicker/framework/CWnd.h>

// A control that paints itself: the parent's WM_DRAWITEM reaches DrawItem by
// reflection.
class COwnerDrawCtrl : public CWnd
{
public:
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != WM_DRAWITEM)
            return CWnd::OnChildNotify(message, wParam, lParam, pResult);
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        return TRUE;
    }
};
