#include <pathpicker/picker/FileDialogVersion.h>

namespace pathpicker::picker
{
std::uint32_t OpenFileNameSizeFor(std::uint32_t version, OpenFileNameSizes sizes)
{
    // The major version is the lowest byte; Windows 2000 is 5.
    const std::uint32_t major = version & 0xFF;
    return major < 5 ? sizes.before2000 : sizes.full;
}
} // namespace pathpicker::picker
