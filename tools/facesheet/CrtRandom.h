#pragma once

namespace facesheet
{
// The linear congruential sequence of the Windows C runtime's rand, so that
// faces made here show the grain the program's own faces get.
class CrtRandom
{
public:
    explicit CrtRandom(unsigned seed = 1) : m_nState(seed) {}
    int Next()
    {
        m_nState = m_nState * 214013u + 2531011u;
        return int((m_nState >> 16) & 0x7FFF);
    }

private:
    unsigned m_nState;
};
} // namespace facesheet
