#pragma once

#include <cstdint>

// 0x00BBGGRR, as COLORREF: red in the low byte.
using Colour = std::uint32_t;
