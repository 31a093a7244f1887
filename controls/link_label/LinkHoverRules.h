#pragma once

#include <pathpicker/framework/Colour.h>
#include <pathpicker/framework/Geometry.h>

#include <cstdint>

namespace pathpicker::link_label
{
struct LinkColours
{
    Colour link = 0;
    Colour visited = 0;
    Colour hover = 0;
};

// Hover wins over visited.
Colour PickTextColor(bool pointerInside, bool visited, const LinkColours& colours);

enum UnderlineMode : int
{
    UnderlineHover = -1,
    UnderlineNever = 0,
    UnderlineAlways = 1,
};

enum class LinkFont
{
    Unchanged,
    Plain,
    Underlined,
};

// Any mode other than hover and always behaves as never.
LinkFont FontForModeChange(int newMode);
LinkFont FontOnEnter(int mode);
LinkFont FontOnLeave(int mode);

// Idle and Clicked differ only in that the hover timer still runs in Clicked; they answer
// every event alike.
enum class HoverState
{
    Idle,
    Hovered,
    Clicked,
};

enum class HoverEvent
{
    MouseMove,
    TickInside,
    TickOutside,
    Click,
};

enum class TimerCall
{
    None,
    Start,
    Stop,
};

// Rows below the client area that are repainted as the pointer leaves.
inline constexpr int kRepaintBelow = 10;

enum class Repaint
{
    None,
    Client,
    // The client area and kRepaintBelow pixels below it.
    ClientAndBelow,
};

struct HoverStep
{
    HoverState next = HoverState::Idle;
    LinkFont font = LinkFont::Unchanged;
    TimerCall timer = TimerCall::None;
    Repaint repaint = Repaint::None;

    bool operator==(const HoverStep&) const = default;
};

HoverStep NextHoverState(HoverState state, HoverEvent event, int mode);

// A message position: x in the low and y in the high 16 bits, each signed (screens left
// of or above the primary one have negative coordinates).
Point PointFromMessagePos(std::uint32_t pos);
} // namespace pathpicker::link_label
