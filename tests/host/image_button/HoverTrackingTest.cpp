/*
 * Checks the rules for lighting a button under the mouse as plain functions from a state and an
 * event to a reaction. A mouse move, a lost capture and a leave each say whether the button is
 * lit, whether to take or release the capture, and whether to repaint. The tables fix which
 * condition wins when several apply.
 */
#include <pathpicker/controls/image_button/HoverTracking.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pathpicker::imgbtn
{
// Lookup by argument type finds it in the namespace of HoverReaction, so a failed row prints named
// flags.
std::ostream& operator<<(std::ostream& os, const HoverReaction& r)
{
    return os << "hover " << r.hover << " take " << r.takeCapture << " release " << r.releaseCapture
              << " repaint " << r.repaint;
}
} // namespace pathpicker::imgbtn

namespace
{
using namespace pathpicker::imgbtn;
using P = PointerOver;

TEST(HoverTracking, MouseMoveTransitions)
{
    const struct
    {
        const char* label;
        // The flat look, then whether the button is lit.
        HoverState s;
        // Left button held, capture held, an active window or owner present, and where the pointer
        // is.
        MouseMove m;
        // In the order hover, take, release, repaint. Hover is the new state and not a change, so
        // a lit button that stays lit wants true here with no repaint.
        HoverReaction want;
    } cases[] = {
        {"entering lights and captures",
         {true, false},
         {false, false, true, P::Button},
         {true, true, false, true}},
        {"entering tests no position",
         {true, false},
         {false, false, true, P::OtherWindow},
         {true, true, false, true}},
        {"entering with left button held does nothing",
         {true, false},
         {true, false, true, P::Button},
         {false, false, false, false}},
        {"raised look never lights",
         {false, false},
         {false, false, true, P::Button},
         {false, false, false, false}},
        {"no active window or owner: no light",
         {true, false},
         {false, false, false, P::Button},
         {false, false, false, false}},
        {"captured, still over the button",
         {true, true},
         {false, true, true, P::Button},
         {true, false, false, false}},
        {"captured, over no window",
         {true, true},
         {false, true, true, P::NoWindow},
         {true, false, false, false}},
        {"leaving: off, repaint, release",
         {true, true},
         {false, true, true, P::OtherWindow},
         {false, false, true, true}},
        {"leaving while held keeps the capture",
         {true, true},
         {true, true, true, P::OtherWindow},
         {false, false, false, true}},
        {"not lit, captured, moved away: release only",
         {true, false},
         {false, true, true, P::OtherWindow},
         {false, false, true, false}},
        {"held after leaving: step 2 stops",
         {true, false},
         {true, true, true, P::Button},
         {false, false, false, false}},
    };
    // The pointer's place counts only once the capture is held: entering lights the button even
    // over OtherWindow, as a first move tests no position. With the capture, OtherWindow ends the
    // light but NoWindow does not. While the left button is held the capture is not released.
    ForEachRow(cases, [&](const auto& c) { EXPECT_EQ(OnHoverMouseMove(c.s, c.m), c.want); });
}

// Neither event asks for a release. After a loss the capture already belongs to another holder,
// and releasing would take it away. A leave turns the light off but keeps the capture, unlike a
// captured move over another window.
TEST(HoverTracking, CaptureLossAndLeaveEvents)
{
    const Row<HoverState, HoverReaction> captureLost[] = {
        {"capture lost while lit: repaint, stay lit, new holder keeps it",
         {true, true},
         {true, false, false, true}},
        {"capture lost while unlit: nothing", {true, false}, {false, false, false, false}},
    };
    ExpectRows(captureLost, OnHoverCaptureLost);
    // The raised row starts with hover true and gets it back unchanged, so the look is tested
    // before the light.
    const Row<HoverState, HoverReaction> leave[] = {
        {"leave while lit: off, repaint, capture kept", {true, true}, {false, false, false, true}},
        {"leave while unlit: nothing", {true, false}, {false, false, false, false}},
        {"leave in the raised look: nothing", {false, true}, {true, false, false, false}},
    };
    ExpectRows(leave, OnHoverLeave);
}
} // namespace
