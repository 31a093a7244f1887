/*
 * Checks the pure rules behind a link's hover effect: which colour and font it takes, how mouse
 * events move it between states, and how a packed screen position is split. The tests share no
 * state; each one feeds a table of inputs to the functions under test and compares the returned
 * values, so no window, timer or mouse is needed. A transition is compared as one whole HoverStep,
 * which holds the next state together with the font, timer and repaint requests that go with it.
 */
#include <pathpicker/controls/link_label/LinkHoverRules.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace pathpicker;

namespace pathpicker::link_label
{
// gtest finds this by argument-dependent lookup when a comparison of two steps fails, which is why
// it stands in link_label and not in the unnamed namespace below.
std::ostream& operator<<(std::ostream& os, const HoverStep& s)
{
    // The enumerators come out as plain numbers, so a failure message has to be read against the
    // order in which the enums declare them.
    return os << "{next " << static_cast<int>(s.next) << ", font " << static_cast<int>(s.font)
              << ", timer " << static_cast<int>(s.timer) << ", repaint "
              << static_cast<int>(s.repaint) << "}";
}
} // namespace pathpicker::link_label

namespace
{
using namespace pathpicker::link_label;

TEST(PickTextColor, HoverWinsOverVisitedWhichWinsOverLink)
{
    // Three different values, so a wrong pick cannot pass by being equal to the right one.
    const LinkColours colours{0x00EE0000, 0x008B1A55, 0x000000FF};
    struct Case
    {
        const char* label;
        bool inside;
        bool visited;
        Colour expected;
    } cases[] = {
        {"plain link", false, false, colours.link},
        {"visited", false, true, colours.visited},
        {"hovered", true, false, colours.hover},
        {"hovered and visited", true, true, colours.hover},
    };
    ForEachRow(cases, [&](const auto& c)
               { EXPECT_EQ(PickTextColor(c.inside, c.visited, colours), c.expected); });
}

// Unchanged means the caller sends no new font. Leaving is not simply the reverse of entering: in
// the never mode entering gives Unchanged, yet leaving still gives Plain.
TEST(LinkFontTable, FontsByModeForModeChangeEnterAndLeave)
{
    struct Case
    {
        const char* label;
        int mode;
        LinkFont change;
        LinkFont enter;
        LinkFont leave;
    } cases[] = {
        {"hover", UnderlineHover, LinkFont::Plain, LinkFont::Underlined, LinkFont::Plain},
        {"never", UnderlineNever, LinkFont::Plain, LinkFont::Unchanged, LinkFont::Plain},
        {"always", UnderlineAlways, LinkFont::Underlined, LinkFont::Unchanged, LinkFont::Unchanged},
        {"2 behaves as never", 2, LinkFont::Plain, LinkFont::Unchanged, LinkFont::Plain},
        {"-2 behaves as never", -2, LinkFont::Plain, LinkFont::Unchanged, LinkFont::Plain},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   EXPECT_EQ(FontForModeChange(c.mode), c.change);
                   EXPECT_EQ(FontOnEnter(c.mode), c.enter);
                   EXPECT_EQ(FontOnLeave(c.mode), c.leave);
               });
}

TEST(NextHoverState, TransitionsOfTheHoverStateTable)
{
    using S = HoverState;
    using E = HoverEvent;
    // The mode for rows in which the underline setting is not the point.
    const int hover = UnderlineHover;
    struct Case
    {
        const char* label;
        S state;
        E event;
        int mode;
        // Rows that name just the next state leave font, timer and repaint at the defaults of
        // HoverStep, so they also fail if the step asks for an unexpected font, timer call or
        // repaint.
        HoverStep expected;
    } cases[] = {
        {"idle, move enters",
         S::Idle,
         E::MouseMove,
         hover,
         {S::Hovered, LinkFont::Underlined, TimerCall::Start, Repaint::Client}},
        {"idle, move enters, always keeps its font",
         S::Idle,
         E::MouseMove,
         UnderlineAlways,
         {S::Hovered, LinkFont::Unchanged, TimerCall::Start, Repaint::Client}},
        {"idle, click stays idle", S::Idle, E::Click, hover, {S::Idle}},
        {"hovered, move changes nothing", S::Hovered, E::MouseMove, hover, {S::Hovered}},
        {"hovered, tick inside", S::Hovered, E::TickInside, hover, {S::Hovered}},
        {"hovered, tick outside leaves",
         S::Hovered,
         E::TickOutside,
         hover,
         {S::Idle, LinkFont::Plain, TimerCall::Stop, Repaint::ClientAndBelow}},
        {"hovered, tick outside, always keeps the underline",
         S::Hovered,
         E::TickOutside,
         UnderlineAlways,
         {S::Idle, LinkFont::Unchanged, TimerCall::Stop, Repaint::ClientAndBelow}},
        {"hovered, tick outside, never still sends plain",
         S::Hovered,
         E::TickOutside,
         UnderlineNever,
         {S::Idle, LinkFont::Plain, TimerCall::Stop, Repaint::ClientAndBelow}},
        {"hovered, click keeps the timer", S::Hovered, E::Click, hover, {S::Clicked}},
        {"clicked, move enters again and restarts the timer",
         S::Clicked,
         E::MouseMove,
         hover,
         {S::Hovered, LinkFont::Underlined, TimerCall::Start, Repaint::Client}},
        {"clicked, tick inside", S::Clicked, E::TickInside, hover, {S::Clicked}},
        {"clicked, tick outside as from hovered",
         S::Clicked,
         E::TickOutside,
         hover,
         {S::Idle, LinkFont::Plain, TimerCall::Stop, Repaint::ClientAndBelow}},
        {"idle, a stray tick outside runs the leave",
         S::Idle,
         E::TickOutside,
         hover,
         {S::Idle, LinkFont::Plain, TimerCall::Stop, Repaint::ClientAndBelow}},
    };
    ForEachRow(cases, [&](const auto& c)
               { EXPECT_EQ(NextHoverState(c.state, c.event, c.mode), c.expected); });
}

// The low half is x and the high half is y. 0xFFF0FFFE splits into 0xFFFE and 0xFFF0, which are -2
// and -16 as signed values; read as unsigned they would be 65534 and 65520, far off any monitor
// placed left of or above the primary one.
TEST(PointFromMessagePos, BothHalvesAreSigned16Bit)
{
    const Row<std::uint32_t, Point> cases[] = {
        {"origin", 0, {0, 0}},
        {"positive", 0x00140010, {16, 20}},
        {"left of and above the primary screen", 0xFFF0FFFE, {-2, -16}},
        {"extremes", 0x80007FFF, {32767, -32768}},
    };
    ExpectRows(cases, PointFromMessagePos);
}
} // namespace
