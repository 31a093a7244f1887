#pragma once

#include "controls/link_label/LinkFitRules.h"

#include <cstdint>

namespace link_label
{
// 0x00BBGGRR, as COLORREF.
using Colour = std::uint32_t;

struct LinkColours
{
    Colour link = 0;
    Colour visited = 0;
    Colour hover = 0;
};

// Hover wins over visited.
Colour PickTextColor(bool pointerInside, bool visited, const LinkColours& colours);

inline constexpr int kUnderlineHover = -1;
inline constexpr int kUnderlineNever = 0;
inline constexpr int kUnderlineAlways = 1;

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

enum class Repaint
{
    None,
    Client,
    // The client area and 10 pixels below it.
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

struct LabelPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const LabelPoint&) const = default;
};

// A message position: x in the low and y in the high 16 bits, each signed (screens left
// of or above the primary one have negative coordinates).
LabelPoint PointFromMessagePos(std::uint32_t pos);

// Right and bottom edges are outside.
bool IsInside(const LabelRect& client, LabelPoint p);
} // namespace link_label
