#include "ModalDriver.h"
#include "TestDialog.h"

#include <gtest/gtest.h>

TEST(DialogSmoke, DoModalBindsControlsAndEndsWithThePostedCommand)
{
    CTestDialog dlg;
    ModalDriver driver({[&]
                        {
                            if (dlg.m_hWnd == nullptr)
                                return false;
                            ::PostMessageA(dlg.m_hWnd, WM_COMMAND, IDOK, 0);
                            return true;
                        }});
    const INT_PTR result = dlg.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dlg.m_nInitDialog);
    EXPECT_EQ(1, dlg.m_btnReflect.m_nPreSubclass);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(nullptr, dlg.m_btnReflect.m_hWnd);
}
