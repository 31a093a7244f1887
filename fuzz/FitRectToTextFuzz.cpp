// Fitting a label's window to its text, for any rectangles, extents and style bits within the
// platform's coordinate space. Input: style (4 bytes), window and client rectangles (4 x 4
// bytes each), text extent (2 x 4 bytes).
#include <pathpicker/controls/link_label/LinkFitRules.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"

using namespace pathpicker;

namespace
{
using fuzz::RequireEqual;

// Window coordinates and text extents stay far inside 32 bits (the system's own limit for
// coordinates is 2^27), so the rule's sums of a few of them cannot overflow.
int Coordinate(fuzz::FuzzInput& in)
{
    constexpr int kLimit = 1 << 27;
    return int(in.I32() % kLimit);
}

Rect ReadRect(fuzz::FuzzInput& in)
{
    Rect r;
    r.left = Coordinate(in);
    r.top = Coordinate(in);
    r.right = Coordinate(in);
    r.bottom = Coordinate(in);
    return r;
}

// One axis of the fit: the size the text needs plus the border, and which edge stays.
// A centred fit moves both edges by the truncated half difference, so an odd difference
// leaves one pixel over (or under, when growing).
void CheckAxis(int low, int high, int windowLow, int windowHigh, int need, bool centred,
               bool highKept, const char* axis)
{
    const int windowSize = windowHigh - windowLow;
    const std::string name(axis);
    if (centred)
    {
        RequireEqual(high - low, need + (windowSize - need) % 2, name + " size, centred");
        RequireEqual(std::int64_t(low) + high, std::int64_t(windowLow) + windowHigh,
                     name + " centre kept");
    }
    else
    {
        RequireEqual(high - low, need, name + " size is text plus border");
        if (highKept)
            RequireEqual(high, windowHigh, name + " far edge kept");
        else
            RequireEqual(low, windowLow, name + " near edge kept");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::uint32_t style = in.U32();
    const Rect window = ReadRect(in);
    const Rect client = ReadRect(in);
    Size text;
    text.cx = Coordinate(in);
    text.cy = Coordinate(in);

    const Rect fitted = link_label::FitRectToText(window, client, text, style);

    const int borderW = window.Width() - client.Width();
    const int borderH = window.Height() - client.Height();
    const bool centre = style & link_label::kStyleCenter;
    const bool right = style & link_label::kStyleRight;
    CheckAxis(fitted.left, fitted.right, window.left, window.right, text.cx + borderW, centre,
              right, "width");
    CheckAxis(fitted.top, fitted.bottom, window.top, window.bottom, text.cy + borderH,
              style & link_label::kStyleCenterImage, false, "height");
    return 0;
}
