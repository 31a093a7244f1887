#include <pathpicker/controls/link_label/LinkHoverRules.h>

namespace pathpicker::link_label
{
Colour PickTextColor(bool pointerInside, bool visited, const LinkColours& colours)
{
    if (pointerInside)
        return colours.hover;
    if (visited)
        return colours.visited;
    return colours.link;
}

LinkFont FontForModeChange(int newMode)
{
    return newMode == UnderlineAlways ? LinkFont::Underlined : LinkFont::Plain;
}

LinkFont FontOnEnter(int mode)
{
    return mode == UnderlineHover ? LinkFont::Underlined : LinkFont::Unchanged;
}

LinkFont FontOnLeave(int mode)
{
    return mode == UnderlineAlways ? LinkFont::Unchanged : LinkFont::Plain;
}

HoverStep NextHoverState(HoverState state, HoverEvent event, int mode)
{
    switch (event)
    {
    case HoverEvent::MouseMove:
        if (state == HoverState::Hovered)
            return {HoverState::Hovered};
        // Clicked also arrives here, so the first move after a click asks for Start again although
        // no Stop came between.
        return {HoverState::Hovered, FontOnEnter(mode), TimerCall::Start, Repaint::Client};
    case HoverEvent::TickInside:
        return {state};
    case HoverEvent::TickOutside:
        return {HoverState::Idle, FontOnLeave(mode), TimerCall::Stop, Repaint::ClientAndBelow};
    case HoverEvent::Click:
        // The timer keeps running; its next tick outside ends the Clicked state.
        return {state == HoverState::Idle ? HoverState::Idle : HoverState::Clicked};
    }
    return {state};
}

Point PointFromMessagePos(std::uint32_t pos)
{
    return {static_cast<std::int16_t>(pos & 0xFFFFu), static_cast<std::int16_t>(pos >> 16)};
}
} // namespace pathpicker::link_label
