#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz
{
// A broken invariant is a finding: say which and abort, so that the fuzzer keeps the input.
void Require(bool holds, std::string_view invariant);
void RequireEqual(std::int64_t got, std::int64_t expected, std::string_view what);
void RequireEqual(std::string_view got, std::string_view expected, std::string_view what);
// Bytes as C-escaped text, for messages about strings that may hold anything.
std::string Escaped(std::string_view bytes);
} // namespace fuzz
