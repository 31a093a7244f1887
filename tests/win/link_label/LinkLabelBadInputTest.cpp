/*
 * Feeds odd input to the link label: targets of thousands of characters, handles that name no
 * cursor, values outside the known modes and a null message. Setter cases are table rows that pair
 * a name with a lambda making the call. They run first on a label with no window, then on one
 * attached to BadInputDialog, where TipText reads the tooltip back to show where the target went.
 * The last test clicks the link, so its ModalSteps script has to exist before the click that
 * blocks in a message box.
 */
#include "tests/win/support/BadInputHarness.h"

#include "tests/win/support/BadInputIds.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/TestText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace bad_input;
using pp::test::Hex;
using pp::test::ScreenCapture;

namespace
{
// The scheme with its colon is 18 characters, so the whole target is 10,018 long and its first 18
// are enough to recognise it.
const std::string kLongTarget = "zz-no-such-scheme:" + std::string(10000, 'a');

// A tool is found by its window and id together, so both queries in TipText must name the same
// pair. A null text asks only whether the tool exists; a buffer receives its text.
TTTOOLINFOA LabelTool(HWND label, char* text)
{
    TTTOOLINFOA ti{};
    // The version 1 size is accepted by common controls 5 and 6 alike; the older one refuses a
    // larger structure.
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = label;
    ti.uId = 1;
    ti.lpszText = text;
    return ti;
}

// The text of the label's tool; the tooltip hands back at most INFOTIPSIZE characters.
CString TipText(ProbeLinkLabel& label)
{
    for (HWND tip : pp::test::ThreadWindows(TOOLTIPS_CLASSA, false))
    {
        TTTOOLINFOA ti = LabelTool(label.GetSafeHwnd(), nullptr);
        if (!::SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)))
            continue;
        std::string buffer(INFOTIPSIZE + 1, '\0');
        // The first query filled ti with the tool's own data, so it is built afresh with the
        // buffer.
        ti = LabelTool(label.GetSafeHwnd(), buffer.data());
        ::SendMessageA(tip, TTM_GETTEXTA, buffer.size(), reinterpret_cast<LPARAM>(&ti));
        return CString(ToText(buffer.c_str()).c_str());
    }
    // Differs from an empty text, so a check for "" also proves that the tool is still there.
    return CString(_T("(no tooltip)"));
}
} // namespace

TEST(LinkLabelBadInput, SettersBeforeTheWindowExistStoreTheirValue)
{
    const Row<ProbeLinkLabel> rows[] = {
        {"SetLinkUrl with 10,000 characters",
         [](ProbeLinkLabel& l)
         {
             l.SetLinkUrl(ToText(kLongTarget).c_str());
             EXPECT_EQ(l.GetLinkUrl().GetLength(), static_cast<int>(kLongTarget.size()));
         }},
        {"SetUnderlineMode with a value outside the three",
         [](ProbeLinkLabel& l)
         {
             l.SetUnderlineMode(INT_MIN);
             EXPECT_EQ(l.GetUnderlineMode(), INT_MIN);
         }},
        {"SetLinkCursor with a handle that names no cursor",
         [](ProbeLinkLabel& l)
         {
             // A handle that names no cursor is dropped and not stored, so the getter gives null.
             l.SetLinkCursor(BogusHandle<HCURSOR>());
             EXPECT_EQ(l.GetLinkCursor(), nullptr);
         }},
        {"colours, visited state and fitting",
         [](ProbeLinkLabel& l)
         {
             // Three distinct values, each with a top byte that RGB() leaves zero, show that the
             // whole COLORREF is kept and that no setter writes another's colour.
             l.SetLinkColor(0xFFFFFFFF);
             l.SetVisitedColor(0xFEFFFFFF);
             l.SetHoverColor(0xFDFFFFFF);
             l.MarkVisited(TRUE);
             l.SetFitToText(FALSE);
             EXPECT_EQ(Hex(l.GetLinkColor()), Hex(0xFFFFFFFF));
             EXPECT_EQ(Hex(l.GetVisitedColor()), Hex(0xFEFFFFFF));
             EXPECT_EQ(Hex(l.GetHoverColor()), Hex(0xFDFFFFFF));
             EXPECT_TRUE(l.IsVisited());
             EXPECT_FALSE(l.GetFitToText());
         }},
        {"DestroyWindow", [](ProbeLinkLabel& l) { EXPECT_FALSE(l.DestroyWindow()); }},
        {"PreTranslateMessage of no message",
         [](ProbeLinkLabel& l) { EXPECT_FALSE(l.PreTranslateMessage(nullptr)); }},
    };
    RunWithoutAWindow(rows);
}

TEST(LinkLabelBadInput, SettersWithoutAWindowRepaintNoOtherWindow)
{
    const Row<ProbeLinkLabel> rows[] = {
        {"SetLinkUrl", [](ProbeLinkLabel& l) { l.SetLinkUrl(ToText(kLongTarget).c_str()); }},
        {"SetUnderlineMode",
         [](ProbeLinkLabel& l) { l.SetUnderlineMode(CLinkLabel::UnderlineHover); }},
        {"MarkVisited", [](ProbeLinkLabel& l) { l.MarkVisited(TRUE); }},
        {"SetLinkColor", [](ProbeLinkLabel& l) { l.SetLinkColor(RGB(1, 2, 3)); }},
        {"SetVisitedColor", [](ProbeLinkLabel& l) { l.SetVisitedColor(RGB(1, 2, 3)); }},
        {"SetHoverColor", [](ProbeLinkLabel& l) { l.SetHoverColor(RGB(1, 2, 3)); }},
        {"SetFitToText", [](ProbeLinkLabel& l) { l.SetFitToText(FALSE); }},
    };
    // InvalidateRect takes a null window handle to mean every window, so a setter that repaints
    // without having a window of its own would show up here.
    ExpectNoOtherWindowRepainted(rows);
}

TEST(LinkLabelBadInput, TargetOf10000CharactersSetBeforeAttachingBecomesTheCaption)
{
    BadInputDialog dialog;
    // The caption is cleared first, so that the length checked below can only come from the
    // target.
    dialog.m_beforeAttach = [](BadInputDialog& d)
    {
        ::SetDlgItemTextA(d.GetSafeHwnd(), IDC_LINK, "");
        d.m_link.SetLinkUrl(ToText(kLongTarget).c_str());
    };
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(dialog.m_link.GetWindowTextLength(), static_cast<int>(kLongTarget.size()));
    CRect window;
    dialog.m_link.GetWindowRect(&window);
    EXPECT_GT(window.Width(), 0);
    EXPECT_EQ(FromText(TipText(dialog.m_link).Left(18)), kLongTarget.substr(0, 18));
    dialog.m_link.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // The caption's start is drawn in the link colour where the dialog shows the label.
    CRect client;
    dialog.GetClientRect(&client);
    dialog.ClientToScreen(&client);
    CRect shown;
    // Both rectangles are in screen coordinates by now. The label may reach past the dialog, so
    // only the overlap is captured; without one there would be no pixels to count.
    ASSERT_TRUE(shown.IntersectRect(&window, &client));
    const ScreenCapture shot(shown);
    int inLinkColour = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            inLinkColour += shot.At(x, y) == dialog.m_link.GetLinkColor() ? 1 : 0;
    EXPECT_GT(inLinkColour, 20);
}

TEST(LinkLabelBadInput, AttachedLabelTakesOddValues)
{
    BadInputDialog dialog;
    ASSERT_TRUE(dialog.Open());
    ProbeLinkLabel& label = dialog.m_link;
    CRect fitted;
    label.GetWindowRect(&fitted);
    // The rows share one label and run in order, so each starts from what the last one left. Both
    // target rows compare against the rectangle taken before the first.
    const Row<ProbeLinkLabel> rows[] = {
        {"SetLinkUrl with an empty target keeps the window fitted to its caption",
         [&](ProbeLinkLabel& l)
         {
             l.SetLinkUrl(_T(""));
             EXPECT_EQ(FromText(TipText(l)), "");
             CRect now;
             l.GetWindowRect(&now);
             EXPECT_EQ(now, fitted);
         }},
        {"SetLinkUrl with 10,000 characters goes to the tooltip, not the caption",
         [&](ProbeLinkLabel& l)
         {
             l.SetLinkUrl(ToText(kLongTarget).c_str());
             EXPECT_EQ(FromText(TipText(l).Left(18)), kLongTarget.substr(0, 18));
             CRect now;
             l.GetWindowRect(&now);
             EXPECT_EQ(now, fitted);
         }},
        {"SetUnderlineMode outside the three gives the plain font",
         [](ProbeLinkLabel& l)
         {
             // Underlining is switched on first, so that a plain font afterwards can only come
             // from the odd value.
             l.SetUnderlineMode(CLinkLabel::UnderlineAlways);
             l.SetUnderlineMode(12345);
             LOGFONTA lf{};
             ::GetObjectA(reinterpret_cast<HGDIOBJ>(l.SendMessage(WM_GETFONT)), sizeof lf, &lf);
             EXPECT_FALSE(lf.lfUnderline);
         }},
        {"SetLinkCursor with a handle that names no cursor leaves none",
         [](ProbeLinkLabel& l)
         {
             l.SetLinkCursor(BogusHandle<HCURSOR>());
             EXPECT_EQ(l.GetLinkCursor(), nullptr);
             EXPECT_FALSE(l.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(l.GetSafeHwnd()),
                                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
         }},
        {"PreTranslateMessage of no message",
         [](ProbeLinkLabel& l) { EXPECT_FALSE(l.PreTranslateMessage(nullptr)); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        row.run(label);
    }
}

TEST(LinkLabelBadInput, ClickOnAnOverLongTargetFailsWithAMessageInsteadOfCrashing)
{
    BadInputDialog dialog;
    ASSERT_TRUE(dialog.Open());
    ProbeLinkLabel& label = dialog.m_link;
    const std::string scheme = "zz-no-such-scheme:";
    // The length counts the whole target, scheme included: 763 gives 745 letters after the
    // scheme's 18 characters, and 764 gives 746. That one character changes which failure message
    // is expected.
    const struct
    {
        const char* label;
        std::size_t length;
        const char* reason;
    } cases[] = {
        // Short enough for the shell, too long for the fallback's command line.
        {"763 characters go to the shell", 763,
         "There is no application associated\nwith the given filename extension."},
        {"764 characters", 764, "The specified file was not found."},
        {"10,000 characters", 10000, "The specified file was not found."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        label.SetLinkUrl(ToText(scheme + std::string(c.length - scheme.size(), 'a')).c_str());
        // Visited is set beforehand, so the FALSE checked at the end shows that a failed click
        // clears it.
        label.MarkVisited(TRUE);
        std::string shown;
        {
            // ClickLink does not return until the message box closes, so the step that closes it
            // is set up first. Returning false while there is no box has the step tried again.
            pp::test::ModalSteps script({[&]
                                         {
                                             HWND box = pp::test::FindMessageBox();
                                             if (box == nullptr)
                                                 return false;
                                             shown = pp::test::MessageBoxText(box);
                                             pp::test::PostCommand(box, IDOK);
                                             return true;
                                         }});
            dialog.ClickLink();
            EXPECT_TRUE(script.Finished()) << "no failure message";
        }
        EXPECT_EQ(shown, std::string("Unable to open hyperlink:\n\n") + c.reason);
        EXPECT_FALSE(label.IsVisited());
    }
}
