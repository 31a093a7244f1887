#pragma once

#include <cstdint>

namespace pathpicker::imgbtn
{
struct ButtonModes
{
    bool defaultLook = false;
    bool checkMode = false;
    // wParam of BM_SETSTYLE: the style's low byte with its type made owner-draw.
    std::uint32_t ownerDrawStyle = 0;
    bool operator==(const ButtonModes&) const = default;
};

// Bit tests on the low byte, so an auto check box (3) sets both modes.
ButtonModes ModesFromStyle(std::uint32_t style);

// A held button always yields an even number of notifications.
int RepeatNotifications(int passes);

// The style's type is the default push button.
bool IsDefaultPushType(std::uint32_t style);

// wParam for the system button when someone asks for another type (the
// dialog manager moves the default this way): the type stays owner-draw,
// the other bits are passed as asked.
std::uint32_t OwnerDrawStyleFor(std::uint32_t requestedStyle);

// WM_GETDLGCODE: outside check mode the button answers as a push button does,
// so Enter presses it while it is the default; check mode keeps the system's
// answer for an owner-drawn button.
std::uint32_t DialogCode(std::uint32_t systemCode, bool checkMode, bool isDefault);

// Whether the button is the one Enter presses, which a screen reader reports as the default:
// the focused push button; while the focus is on no other push button, the dialog's default,
// by its style or by the id the dialog names. A check box never is.
bool IsEnterDefault(bool checkMode, bool focused, bool focusOnOtherPushButton, bool defaultStyle,
                    bool namedByDialog);

// The raised look marks the focus always; the flat look when asked for, or
// whenever the window shows its keyboard cues.
bool DrawsFocusMark(bool focused, bool flatLook, bool flatFocusMark, bool cuesHidden);
} // namespace pathpicker::imgbtn
