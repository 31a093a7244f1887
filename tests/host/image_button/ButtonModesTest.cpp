/*
 * Checks how a button's style bits become its modes and owner-draw style, and how a count of
 * notifications is rounded to an even number. Both are plain functions, run over tables of input
 * and expected result.
 */
#include <pathpicker/controls/image_button/ButtonModes.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pathpicker::imgbtn
{
// Placed in the namespace of ButtonModes so that argument-dependent lookup finds it when
// GoogleTest prints a failed row.
std::ostream& operator<<(std::ostream& os, const ButtonModes& m)
{
    return os << "default " << m.defaultLook << " check " << m.checkMode << " style 0x" << std::hex
              << m.ownerDrawStyle;
}
} // namespace pathpicker::imgbtn

namespace
{
using namespace pathpicker::imgbtn;

TEST(ButtonModes, StyleBitsGiveModesAndOwnerDrawStyle)
{
    // Bit 0 gives the default look and bit 1 the check mode. The low four bits are replaced by
    // 0xB, the owner-draw type, and not merely added to: 0xA1 gives 0xAB, and 4 gives 0x0B and not
    // 0x0F.
    const Row<std::uint32_t, ButtonModes> cases[] = {
        {"push button", 0x50010000, {false, false, 0x0B}},
        {"default push button", 0x50010001, {true, false, 0x0B}},
        {"check box", 0x00000002, {false, true, 0x0B}},
        {"auto check box sets both", 0x00000003, {true, true, 0x0B}},
        {"radio button (4) sets neither", 0x00000004, {false, false, 0x0B}},
        {"auto radio (9) bit 0 set", 0x00000009, {true, false, 0x0B}},
        {"flags of the low byte kept", 0x000000A1, {true, false, 0xAB}},
        {"high bits left out", 0xFFFFFF20, {false, false, 0x2B}},
    };
    ExpectRows(cases, ModesFromStyle);
}

TEST(ButtonModes, RepeatedPressGivesEvenNotifications)
{
    const Row<int, int> cases[] = {
        {"one pass rounds up", 1, 2}, {"two", 2, 2}, {"three rounds up", 3, 4}, {"four", 4, 4},
        {"nine rounds up", 9, 10},
    };
    ExpectRows(cases, RepeatNotifications);
}
} // namespace
