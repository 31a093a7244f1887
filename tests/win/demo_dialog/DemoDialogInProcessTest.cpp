/*
 * Runs the demo's dialog modally inside the test process and checks its icons and links. A derived
 * dialog copies what it shows into public fields during initialisation and posts itself a cancel,
 * so DoModal returns without a user. The tests read those fields afterwards, when the window is
 * gone.
 */
#include "app/CDemoDlg.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The dialog loads its icon through the application object.
class CTestApp : public CWinApp
{
};
CTestApp theTestApp;

// Reads what the dialog shows once it is up, then closes it.
class CInspectedDemoDlg : public CDemoDlg
{
public:
    HICON hBig = nullptr;
    HICON hSmall = nullptr;
    HICON hLoaded = nullptr;
    std::string emailTarget, homePageTarget;
    int emailMode = 0, homePageMode = 0;

protected:
    BOOL OnInitDialog() override
    {
        // The base call comes first, since the values read below are expected to be set by it.
        BOOL result = CDemoDlg::OnInitDialog();
        hLoaded = m_hAppIcon;
        hBig = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_BIG, 0));
        hSmall = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0));
        emailTarget = static_cast<LPCTSTR>(m_lnkEmail.GetLinkUrl());
        homePageTarget = static_cast<LPCTSTR>(m_lnkHomePage.GetLinkUrl());
        emailMode = m_lnkEmail.GetUnderlineMode();
        homePageMode = m_lnkHomePage.GetUnderlineMode();
        // Posted, not sent, so that it is handled only after initialisation has returned.
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        return result;
    }
};
} // namespace

TEST(DemoDialogInProcess, WindowIconIsTheAppIconBigAndSmall)
{
    CInspectedDemoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_NE(dlg.hLoaded, nullptr) << "icon 128 not loaded";
    EXPECT_EQ(dlg.hBig, dlg.hLoaded);
    EXPECT_EQ(dlg.hSmall, dlg.hLoaded);
}

TEST(DemoDialogInProcess, LinksGetAMailtoAndAnHttpTargetAndAPermanentUnderline)
{
    CInspectedDemoDlg dlg;
    dlg.DoModal();
    // rfind from position 0 can match only at the start, so 0 means the target has this prefix.
    EXPECT_EQ(dlg.emailTarget.rfind("mailto:", 0), 0u) << dlg.emailTarget;
    EXPECT_EQ(dlg.homePageTarget.rfind("http://", 0), 0u) << dlg.homePageTarget;
    EXPECT_EQ(dlg.emailMode, CLinkLabel::UnderlineAlways);
    EXPECT_EQ(dlg.homePageMode, CLinkLabel::UnderlineAlways);
}
