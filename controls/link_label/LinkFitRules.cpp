#include "controls/link_label/LinkFitRules.h"

namespace link_label
{
namespace
{
int Width(const LabelRect& r)
{
    return r.right - r.left;
}

int Height(const LabelRect& r)
{
    return r.bottom - r.top;
}
} // namespace

LabelRect FitRectToText(const LabelRect& window, const LabelRect& client, TextExtent text,
                        std::uint32_t style)
{
    const int needW = text.cx + Width(window) - Width(client);
    const int needH = text.cy + Height(window) - Height(client);
    LabelRect r = window;

    if (style & kStyleCenterImage)
    {
        // C++ division truncates toward zero, so an odd difference keeps one pixel.
        const int d = (Height(window) - needH) / 2;
        r.top += d;
        r.bottom -= d;
    }
    else
    {
        r.bottom = r.top + needH;
    }

    if (style & kStyleCenter)
    {
        const int d = (Width(window) - needW) / 2;
        r.left += d;
        r.right -= d;
    }
    else if (style & kStyleRight)
    {
        r.left = r.right - needW;
    }
    else
    {
        r.right = r.left + needW;
    }
    return r;
}
} // namespace link_label
