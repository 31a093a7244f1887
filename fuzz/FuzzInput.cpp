/*
 * Hands out the input through one shared offset that stops at the size, so the order of calls
 * decides which bytes a value gets.
 */
#include "fuzz/FuzzInput.h"

namespace fuzz
{
std::uint8_t FuzzInput::U8()
{
    return m_offset < m_size ? m_data[m_offset++] : 0;
}

std::uint16_t FuzzInput::U16()
{
    const std::uint16_t low = U8();
    // Low byte first: 34 12 gives 0x1234, and a lone last byte gets a zero high half.
    return std::uint16_t(low | (U8() << 8));
}

std::uint32_t FuzzInput::U32()
{
    const std::uint32_t low = U16();
    return low | (std::uint32_t(U16()) << 16);
}

std::string_view FuzzInput::Bytes(std::size_t n)
{
    const std::size_t take = n < Remaining() ? n : Remaining();
    const std::string_view bytes(reinterpret_cast<const char*>(m_data + m_offset), take);
    m_offset += take;
    return bytes;
}

std::string_view FuzzInput::Field()
{
    std::size_t end = m_offset;
    while (end < m_size && m_data[end] != 0xFF)
        ++end;
    const std::string_view field(reinterpret_cast<const char*>(m_data + m_offset), end - m_offset);
    m_offset = end < m_size ? end + 1 : end;
    return field;
}
} // namespace fuzz
