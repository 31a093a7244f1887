#pragma once

namespace soak
{
// Icons and cursors this process holds, shared ones included. Under Wine a
// user handle is (slot << 1) + 0x20 with a generation in its high word, and a
// handle whose high word is 0 names the slot whatever its generation, so every
// slot can be asked in turn. -1 when the probe does not see an icon it has
// just made (not Wine's layout).
int CountOwnIcons();
} // namespace soak
