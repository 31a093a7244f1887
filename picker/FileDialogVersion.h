#pragma once

#include <cstdint>

namespace pathpicker::picker
{
// The open-file record's size without the three fields Windows 2000 added, and with them.
struct OpenFileNameSizes
{
    std::uint32_t before2000;
    std::uint32_t full;
};

// As 32-bit and 64-bit Windows lay the record out.
inline constexpr OpenFileNameSizes kOpenFileNameSizes32{76, 88};
inline constexpr OpenFileNameSizes kOpenFileNameSizes64{136, 152};

// The record size the file dialogs of the system that reported this version value accept.
std::uint32_t OpenFileNameSizeFor(std::uint32_t version, OpenFileNameSizes sizes);
} // namespace pathpicker::picker
