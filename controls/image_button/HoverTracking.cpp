#include <pathpicker/controls/image_button/HoverTracking.h>

namespace pathpicker::imgbtn
{
HoverReaction OnHoverMouseMove(const HoverState& s, const MouseMove& m)
{
    HoverReaction r{s.hover, false, false, false};
    if (m.leftButtonHeld && !s.hover)
        return r;
    if (!s.flatLook)
        return r;
    // A move that reaches the button without capture means the pointer is on it.
    if (!m.buttonHasCapture && m.activeAndOwner)
        return {true, true, false, true};
    if (m.over != PointerOver::OtherWindow)
        return r;
    if (s.hover)
    {
        r.hover = false;
        r.repaint = true;
    }
    r.releaseCapture = !m.leftButtonHeld;
    return r;
}

HoverReaction OnHoverCaptureLost(const HoverState& s)
{
    // By the time this arrives the capture belongs to the window that took it
    // (or to no one): releasing it would end that window's own tracking.
    return {s.hover, false, false, s.hover};
}

HoverReaction OnHoverLeave(const HoverState& s)
{
    if (s.flatLook && s.hover)
        return {false, false, false, true};
    return {s.hover, false, false, false};
}
} // namespace pathpicker::imgbtn
