/*
 * Scales the length's magnitude and restores the sign last, so -3 mirrors 3.
 */
#include <pathpicker/framework/DpiScale.h>

#include <cstdlib>

namespace pathpicker
{
int ScaleToDpi(int length96, int dpi)
{
    if (dpi <= 0)
        dpi = kBaseDpi;
    const long long product = static_cast<long long>(std::llabs(length96)) * dpi;
    // 3 at 120 DPI: (360 + 48) / 96 = 4.
    long long scaled = (product + kBaseDpi / 2) / kBaseDpi;
    if (scaled == 0 && length96 != 0)
        scaled = 1;
    return static_cast<int>(length96 < 0 ? -scaled : scaled);
}
} // namespace pathpicker
