#include <pathpicker/framework/DpiRescale.h>

#include <pathpicker/framework/DpiScale.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace pathpicker
{
namespace
{
constexpr int kPointsPerInch = 72;

int DpiOrBase(int dpi)
{
    return dpi > 0 ? dpi : kBaseDpi;
}

// value * num / den to the nearest integer, halves away from zero, clamped to int.
long long MulDivRounded(long long value, long long num, long long den)
{
    const long long product = std::llabs(value) * num;
    const long long quotient = (product + den / 2) / den;
    return value < 0 ? -quotient : quotient;
}

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
} // namespace

int RescaleForDpi(int length, int fromDpi, int toDpi)
{
    return ClampToInt(MulDivRounded(length, DpiOrBase(toDpi), DpiOrBase(fromDpi)));
}

Rect RescaleRectForDpi(const Rect& rect, int fromDpi, int toDpi)
{
    return {RescaleForDpi(rect.left, fromDpi, toDpi), RescaleForDpi(rect.top, fromDpi, toDpi),
            RescaleForDpi(rect.right, fromDpi, toDpi), RescaleForDpi(rect.bottom, fromDpi, toDpi)};
}

int FontPointsFromHeight(long lfHeight, int dpi)
{
    return ClampToInt(MulDivRounded(std::llabs(lfHeight), kPointsPerInch, DpiOrBase(dpi)));
}

long FontHeightForPoints(int points, int dpi)
{
    return -ClampToInt(MulDivRounded(std::llabs(points), DpiOrBase(dpi), kPointsPerInch));
}
} // namespace pathpicker
