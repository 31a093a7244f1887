#pragma once

#include <cstdint>

namespace imgbtn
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
} // namespace imgbtn
