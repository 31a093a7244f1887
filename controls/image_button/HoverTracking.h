#pragma once

namespace pathpicker::imgbtn
{
enum class PointerOver
{
    NoWindow,
    Button,
    OtherWindow,
};

struct HoverState
{
    bool flatLook = true;
    bool hover = false;
};

struct MouseMove
{
    bool leftButtonHeld = false;
    bool buttonHasCapture = false;
    // The thread has an active window and the button has an owner.
    bool activeAndOwner = false;
    PointerOver over = PointerOver::NoWindow;
};

struct HoverReaction
{
    bool hover = false;
    bool takeCapture = false;
    bool releaseCapture = false;
    bool repaint = false;
    bool operator==(const HoverReaction&) const = default;
};

HoverReaction OnHoverMouseMove(const HoverState& s, const MouseMove& m);
// The capture went elsewhere: repaint, leave the flag to the next mouse move,
// and leave the capture with its new holder.
HoverReaction OnHoverCaptureLost(const HoverState& s);
// Focus lost, cancel mode, disabled, deactivated: the capture stays.
HoverReaction OnHoverLeave(const HoverState& s);
} // namespace pathpicker::imgbtn
