#include <pathpicker/framework/Afx.h>

#include "FrameworkTestIds.h"
#include "tests/win/support/TestText.h"

#include <gtest/gtest.h>

namespace
{
// A dialog with a label for the tips to name.
class ToolTip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_TEST_PLACED));
        ASSERT_TRUE(label.SubclassDlgItem(IDC_TEST_LABEL, &dlg));
    }
    void TearDown() override { dlg.DestroyWindow(); }

    CDialog dlg;
    CStatic label;
};
} // namespace

TEST_F(ToolTip, ToolAddedForAnAreaOfAWindowCarriesItsText)
{
    {
        CToolTipCtrl tip;
        ASSERT_TRUE(tip.Create(&label));
        CRect rect;
        label.GetClientRect(&rect);
        EXPECT_TRUE(tip.AddTool(&label, _T("mailto:someone@example.com"), &rect, 1))
            << "record size " << CToolTipCtrl::ToolInfoSize();
        EXPECT_EQ(1, tip.GetToolCount());
        CString text;
        tip.GetText(text, &label, 1);
        EXPECT_STREQ(_T("mailto:someone@example.com"), text);
        tip.UpdateTipText(_T("http://example.com/"), &label, 1);
        tip.GetText(text, &label, 1);
        EXPECT_STREQ(_T("http://example.com/"), text);
        tip.Activate(FALSE);
        tip.SetMaxTipWidth(400);
        MSG msg{label.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), ::GetTickCount(), {0, 0}};
        tip.RelayEvent(&msg);
        HWND hWndTip = tip.m_hWnd;
        EXPECT_TRUE(::IsWindow(hWndTip));
        tip.DestroyWindow();
        EXPECT_FALSE(::IsWindow(hWndTip));
        EXPECT_EQ(nullptr, tip.m_hWnd);
    }
}

TEST_F(ToolTip, ToolWithoutAnIdIsTheWholeWindowNamedToItsParent)
{
    {
        CToolTipCtrl tip;
        ASSERT_TRUE(tip.Create(&label));
        ASSERT_TRUE(tip.AddTool(&label, _T("whole window")));
        // The control finds such a tool by its parent and its handle, so the
        // record must say so, not just agree with itself.
        char szText[INFOTIPSIZE + 1] = {};
        TTTOOLINFOA ti{};
        ti.cbSize = CToolTipCtrl::ToolInfoSize();
        ti.lpszText = szText;
        ASSERT_TRUE(tip.SendMessage(TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)));
        EXPECT_EQ(dlg.m_hWnd, ti.hwnd);
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(label.m_hWnd), ti.uId);
        EXPECT_NE(0u, ti.uFlags & TTF_IDISHWND);
        EXPECT_STREQ("whole window", szText);
        tip.UpdateTipText(_T("changed"), &label);
        CString text;
        tip.GetText(text, &label);
        EXPECT_STREQ(_T("changed"), text);
        EXPECT_EQ(1, tip.GetToolCount()) << "the update found the tool rather than adding one";
    }
}

TEST_F(ToolTip, DestroyedWithItsObject)
{
    HWND hWndTip = nullptr;
    {
        CToolTipCtrl tip;
        ASSERT_TRUE(tip.Create(&dlg));
        hWndTip = tip.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWndTip));
}

TEST_F(ToolTip, ProgramRunsWithCommonControlsSix)
{
    // The tests carry the program's manifest request, so the tooltip record
    // size above is checked against the version the program gets. Wine's copy
    // of version 6 reports 5 from DllGetVersion; its place tells it apart.
    HMODULE hComCtl = ::GetModuleHandleA("comctl32.dll");
    ASSERT_NE(nullptr, hComCtl);
    char szPath[MAX_PATH] = {};
    ::GetModuleFileNameA(hComCtl, szPath, MAX_PATH);
    CString path(ToText(szPath).c_str());
    path.MakeLower();
    EXPECT_NE(-1, path.Find(_T("common-controls_6595b64144ccf1df_6."))) << szPath;
}
