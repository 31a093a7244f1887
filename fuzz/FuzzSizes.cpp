/*
 * Draws numbers from the input with chosen odds: a first byte picks the kind of value, and further
 * bytes may supply it. How much input a call uses therefore depends on that byte. Exhausted input
 * gives 0 from both functions.
 */
#include "fuzz/FuzzSizes.h"

#include <limits>

namespace fuzz
{
std::int32_t AnyInt(FuzzInput& in)
{
    // The type's limits, 16-bit limits, and widths whose row length in bits passes 32 bits
    // at 8 and at 24 bits a pixel.
    constexpr std::int32_t kEdges[] = {0,
                                       1,
                                       -1,
                                       255,
                                       256,
                                       32767,
                                       32768,
                                       65535,
                                       65536,
                                       std::numeric_limits<std::int32_t>::max(),
                                       std::numeric_limits<std::int32_t>::min(),
                                       1 << 29,
                                       (1 << 29) + 1,
                                       178956971};
    switch (in.U8() % 4)
    {
    case 0:
        return in.U16() % 600;
    case 1:
        return std::int32_t(in.U8()) - 128;
    case 2:
        // The modulo follows the table's size, so entries can be added without touching this line.
        return kEdges[in.U8() % std::size(kEdges)];
    default:
        return in.I32();
    }
}

std::uint16_t AnyBitCount(FuzzInput& in)
{
    const std::uint8_t pick = in.U8();
    // 0xF0 is six times 40, so the small counts 0 to 39 are equally likely.
    return pick < 0xF0 ? std::uint16_t(pick % 40) : in.U16();
}
} // namespace fuzz
