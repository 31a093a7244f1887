#pragma once

#include <pathpicker/framework/CWnd.h>

#include <commctrl.h>

// The system tooltip control: a popup owned by pParentWnd.
class CToolTipCtrl : public CWnd
{
public:
    CToolTipCtrl() = default;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // nIDTool 0: the tool is pWnd itself (TTF_IDISHWND, its parent is told);
    // otherwise the tool nIDTool of pWnd covering lpRectTool.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void RelayEvent(LPMSG lpMsg);
    void Activate(BOOL bActivate);
    int SetMaxTipWidth(int iWidth);
    int GetToolCount() const;

    // The record size sent with every tool: the oldest layout, which every
    // comctl32 version accepts (the full one is refused without version 6).
    static UINT ToolInfoSize();

private:
    static TTTOOLINFO MakeToolInfo(CWnd* pWnd, UINT_PTR nIDTool);
};
