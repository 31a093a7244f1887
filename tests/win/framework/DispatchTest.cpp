#include <pathpicker/framework/Afx.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// Records how each entry's handler was called, so a case can compare the
// arguments the message was unpacked into.
class CDispatchProbe : public CWnd
{
public:
    std::string m_call;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point)
    {
        Record("MouseMove %u %ld %ld", nFlags, point.x, point.y);
    }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        // wParam carries the probe's own handle, so a 1 here means the handle was mapped back to
        // this very object.
        Record("SetCursor %d %u 0x%X", pWnd == this, nHitTest, message);
        return TRUE;
    }
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
    {
        Record("Activate %u %d %d", nState, pWndOther == nullptr, bMinimized);
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Record("KeyDown %u %u 0x%X", nChar, nRepCnt, nFlags);
    }
    afx_msg void OnEnable(BOOL bEnable) { Record("Enable %d", bEnable); }
    afx_msg UINT OnGetDlgCode()
    {
        Record("GetDlgCode");
        return DLGC_WANTARROWS;
    }
    DECLARE_MESSAGE_MAP()

private:
    // Each call overwrites the last text, cut to 95 characters plus the terminator. Arguments pass
    // through a variadic call, so each format specifier must match its argument's type, as %ld
    // does for the LONG members of a point.
    template <class... A> void Record(const char* format, A... args)
    {
        char text[96];
        std::snprintf(text, sizeof(text), format, args...);
        m_call = text;
    }
};

BEGIN_MESSAGE_MAP(CDispatchProbe, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_ACTIVATE()
ON_WM_KEYDOWN()
ON_WM_ENABLE()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

struct UnpackCase
{
    const char* label;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* call;
    LRESULT result;
};
} // namespace

TEST(MessageDispatch, EachSignatureUnpacksItsMessageIntoTheHandlersArguments)
{
    CDispatchProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    const WPARAM self = reinterpret_cast<WPARAM>(probe.m_hWnd);
    // MAKELPARAM(-3, 7) packs to 0x0007FFFD. The low word 0xFFFD has to be sign-extended to give
    // -3; read as unsigned it would give 65533.
    const UnpackCase cases[] = {
        {"signed point, x low", WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-3, 7), "MouseMove 1 -3 7", 0},
        {"hit test low, mouse message high", WM_SETCURSOR, self,
         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), "SetCursor 1 1 0x201", TRUE},
        {"inactive and minimised", WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0, "Activate 0 1 1", 0},
        {"clicked active, not minimised", WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), 0,
         "Activate 2 1 0", 0},
        {"repeat count low, flags high", WM_KEYDOWN, VK_SPACE, MAKELPARAM(3, 0x4039),
         "KeyDown 32 3 0x4039", 0},
        {"enable flag", WM_ENABLE, FALSE, 0, "Enable 0", 0},
        {"handler's value is the result", WM_GETDLGCODE, 0, 0, "GetDlgCode", DLGC_WANTARROWS},
    };
    for (const UnpackCase& c : cases)
    {
        probe.m_call.clear();
        const LRESULT result = ::SendMessageA(probe.m_hWnd, c.message, c.wParam, c.lParam);
        EXPECT_EQ(c.call, probe.m_call) << c.label;
        EXPECT_EQ(c.result, result) << c.label;
    }
    probe.DestroyWindow();
}
