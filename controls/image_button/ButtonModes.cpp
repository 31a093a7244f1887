/*
 * Pure functions over style bits and flags that decide how the button presents itself to the
 * system and the dialog: they touch no window and keep no state, so the callers read the styles
 * and send the messages.
 */
#include <pathpicker/controls/image_button/ButtonModes.h>

namespace pathpicker::imgbtn
{
namespace
{
constexpr std::uint32_t kDefPushBit = 0x01;
constexpr std::uint32_t kCheckBit = 0x02;
constexpr std::uint32_t kTypeMask = 0x0F;
constexpr std::uint32_t kOwnerDraw = 0x0B;
constexpr std::uint32_t kDefPushType = 0x01;
constexpr std::uint32_t kDlgcDefPush = 0x0010;
constexpr std::uint32_t kDlgcUndefPush = 0x0020;
constexpr std::uint32_t kDlgcButton = 0x2000;
} // namespace

ButtonModes ModesFromStyle(std::uint32_t style)
{
    // A low byte of 0x83 sets both modes and gives 0x8B: the bits above the type stay and only the
    // type becomes 0x0B.
    const std::uint32_t low = style & 0xFF;
    return {(low & kDefPushBit) != 0, (low & kCheckBit) != 0, (low & ~kTypeMask) | kOwnerDraw};
}

int RepeatNotifications(int passes)
{
    return passes + (passes % 2);
}

bool IsDefaultPushType(std::uint32_t style)
{
    return (style & kTypeMask) == kDefPushType;
}

std::uint32_t OwnerDrawStyleFor(std::uint32_t requestedStyle)
{
    return (requestedStyle & ~kTypeMask) | kOwnerDraw;
}

std::uint32_t DialogCode(std::uint32_t systemCode, bool checkMode, bool isDefault)
{
    if (checkMode)
        return systemCode;
    const std::uint32_t pushCode = isDefault ? kDlgcDefPush : kDlgcUndefPush;
    // Both push codes are cleared first so exactly one is set: 0x2000 becomes 0x2010 for the
    // default and 0x2020 otherwise.
    return (systemCode & ~(kDlgcDefPush | kDlgcUndefPush)) | kDlgcButton | pushCode;
}

bool IsEnterDefault(bool checkMode, bool focused, bool focusOnOtherPushButton, bool defaultStyle,
                    bool namedByDialog)
{
    if (checkMode)
        return false;
    if (focused)
        return true;
    return !focusOnOtherPushButton && (defaultStyle || namedByDialog);
}

bool DrawsFocusMark(bool focused, bool flatLook, bool flatFocusMark, bool cuesHidden)
{
    return focused && (!flatLook || flatFocusMark || !cuesHidden);
}
} // namespace pathpicker::imgbtn
