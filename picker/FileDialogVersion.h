#pragma once

#include <cstdint>

namespace picker
{
// The open-file record without the three fields Windows 2000 added, and with them.
inline constexpr std::uint32_t kOpenFileNameSizeBefore2000 = 76;
inline constexpr std::uint32_t kOpenFileNameSize = 88;

// The record size the file dialogs of the system that reported this version value accept.
std::uint32_t OpenFileNameSizeFor(std::uint32_t version);
} // namespace picker
