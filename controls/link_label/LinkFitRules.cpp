#include <pathpicker/controls/link_label/LinkFitRules.h>

namespace pathpicker::link_label
{
Rect FitRectToText(const Rect& window, const Rect& client, Size text, std::uint32_t style)
{
    const int needW = text.cx + window.Width() - client.Width();
    const int needH = text.cy + window.Height() - client.Height();
    Rect r = window;

    if (style & kStyleCenterImage)
    {
        // C++ division truncates toward zero, so an odd difference keeps one pixel.
        const int d = (window.Height() - needH) / 2;
        r.top += d;
        r.bottom -= d;
    }
    else
    {
        r.bottom = r.top + needH;
    }

    if (style & kStyleCenter)
    {
        const int d = (window.Width() - needW) / 2;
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
} // namespace pathpicker::link_label
