#pragma once

#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <vector>

namespace fuzz
{
// Random values 0 to 32767 taken from the input while it lasts, then from a fixed generator,
// recorded so that a second consumer can be given the same sequence.
class RandomTape
{
public:
    explicit RandomTape(FuzzInput& in);

    int Next();
    // The next value from the start again, for the second consumer.
    void Rewind() { m_nRead = 0; }
    std::size_t Drawn() const { return m_nRead; }

private:
    std::vector<int> m_values;
    std::size_t m_nRead = 0;
    unsigned m_nState;
};
} // namespace fuzz
