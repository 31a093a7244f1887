#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz
{
// Reads typed values off the front of a fuzzer's input; past its end every value is 0, so
// any input, however short, is a complete case.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return std::int32_t(U32()); }
    // At most n bytes, fewer when the input runs out.
    std::string_view Bytes(std::size_t n);
    // Bytes up to the next byte 0xFF (dropped) or the end: lets a seed hold several strings.
    std::string_view Field();
    std::size_t Remaining() const { return m_size - m_offset; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};
} // namespace fuzz
