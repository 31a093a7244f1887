#include "fuzz/RandomTape.h"

namespace fuzz
{
RandomTape::RandomTape(FuzzInput& in) : m_nState(in.U32())
{
    // 0 and 32767 are where the grain's divisions turn, so let the input ask for them.
    while (in.Remaining() >= 2)
    {
        const std::uint16_t v = in.U16();
        m_values.push_back(v >= 0xFFF0 ? 32767 : v % 32768);
    }
}

int RandomTape::Next()
{
    while (m_nRead >= m_values.size())
    {
        m_nState = m_nState * 1103515245u + 12345u;
        m_values.push_back(int((m_nState >> 16) & 0x7FFF));
    }
    return m_values[m_nRead++];
}
} // namespace fuzz
