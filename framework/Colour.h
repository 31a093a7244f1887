#pragma once

#include <cstdint>

namespace pathpicker
{
// 0x00BBGGRR, as COLORREF: red in the low byte.
using Colour = std::uint32_t;

constexpr Colour RgbColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return Colour(red) | (Colour(green) << 8) | (Colour(blue) << 16);
}

constexpr std::uint8_t RedOf(Colour c)
{
    return std::uint8_t(c);
}

constexpr std::uint8_t GreenOf(Colour c)
{
    return std::uint8_t(c >> 8);
}

constexpr std::uint8_t BlueOf(Colour c)
{
    return std::uint8_t(c >> 16);
}

} // namespace pathpicker
