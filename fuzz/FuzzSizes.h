#pragma once

#include "fuzz/FuzzInput.h"

#include <cstdint>

namespace fuzz
{
// A size, coordinate or index: mostly small ones, where the pictures are, but also the
// limits of the type and any 32-bit value.
std::int32_t AnyInt(FuzzInput& in);
std::uint16_t AnyBitCount(FuzzInput& in);
} // namespace fuzz
