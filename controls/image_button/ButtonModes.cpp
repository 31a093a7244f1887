#include "controls/image_button/ButtonModes.h"

namespace imgbtn
{
namespace
{
constexpr std::uint32_t kDefPushBit = 0x01;
constexpr std::uint32_t kCheckBit = 0x02;
constexpr std::uint32_t kTypeMask = 0x0F;
constexpr std::uint32_t kOwnerDraw = 0x0B;
} // namespace

ButtonModes ModesFromStyle(std::uint32_t style)
{
    const std::uint32_t low = style & 0xFF;
    return {(low & kDefPushBit) != 0, (low & kCheckBit) != 0, (low & ~kTypeMask) | kOwnerDraw};
}

int RepeatNotifications(int passes)
{
    return passes + (passes % 2);
}
} // namespace imgbtn
