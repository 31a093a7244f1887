// Rescaling a layout between DPIs, for any DPIs a WM_DPICHANGED may carry (two 16-bit words) and
// any lengths. Input: two lengths (2 x 4 bytes), two DPIs (2 x 2 bytes), a point size (2 bytes).
#include <pathpicker/framework/DpiRescale.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"

#include <climits>
#include <cstdint>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

// Coordinates inside the system's own limit (2^27).
constexpr int kLimit = 1 << 27;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const int a = in.I32();
    const int b = in.I32();
    const int fromDpi = in.U16();
    const int toDpi = in.U16();
    const int points = in.U16() % 1000;

    // Any input: defined, and an order of edges is never reversed.
    const int ra = RescaleForDpi(a, fromDpi, toDpi);
    const int rb = RescaleForDpi(b, fromDpi, toDpi);
    if (a <= b)
        Require(ra <= rb, "edges keep their order");
    FontPointsFromHeight(a, fromDpi);
    FontHeightForPoints(a, toDpi);

    // Up and back down lands where it started, unless the way up was clamped: the way out
    // rounds by at most half a pixel of the larger DPI, less than half a pixel of the smaller.
    const int small = a % kLimit;
    const bool clamped =
        fromDpi > 0 && std::int64_t(small < 0 ? -small : small) * toDpi / fromDpi >= INT_MAX;
    if (fromDpi > 0 && toDpi >= fromDpi && !clamped)
        RequireEqual(RescaleForDpi(RescaleForDpi(small, fromDpi, toDpi), toDpi, fromDpi), small,
                     "up and down again");

    // At 72 DPI and above a point is at least a pixel, so the points come back from the height.
    if (toDpi >= 72)
        RequireEqual(FontPointsFromHeight(FontHeightForPoints(points, toDpi), toDpi), points,
                     "points from the height made for them");
    return 0;
}
