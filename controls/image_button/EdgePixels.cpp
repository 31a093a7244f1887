#include <pathpicker/controls/image_button/EdgePixels.h>

#include <algorithm>

namespace pathpicker::imgbtn
{
namespace
{
// The end point is excluded whichever way the segment runs.
Rect SegmentPixels(Point from, Point to)
{
    if (from.y == to.y)
    {
        if (from.x < to.x)
            return {from.x, from.y, to.x, from.y + 1};
        // Running left from x = 5 to x = 2 covers 3, 4 and 5, so both bounds move up by one. Equal
        // points give an empty rectangle, which PolylinePixels drops.
        return {to.x + 1, from.y, from.x + 1, from.y + 1};
    }
    if (from.y < to.y)
        return {from.x, from.y, from.x + 1, to.y};
    return {from.x, to.y + 1, from.x + 1, from.y + 1};
}

void Add(std::vector<EdgeBand>& out, const Rect& r, EdgeInk ink)
{
    if (!r.IsEmpty())
        out.push_back({r, ink});
}

// An item too small for the rings would have them reach out of it: what falls outside goes.
void AddPolyline(std::vector<EdgeBand>& out, const std::vector<Point>& line, EdgeInk ink,
                 const Rect& within)
{
    for (const Rect& r : PolylinePixels(line))
        Add(out,
            {std::max(r.left, within.left), std::max(r.top, within.top),
             std::min(r.right, within.right), std::min(r.bottom, within.bottom)},
            ink);
}

// Rings cut into an item smaller than themselves would paint outside it.
int RingsThatFit(const Rect& r, int width)
{
    return std::max(1, std::min(width, std::min(r.Width(), r.Height()) / 2));
}
} // namespace

std::vector<Rect> PolylinePixels(const std::vector<Point>& points)
{
    std::vector<Rect> out;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const Rect r = SegmentPixels(points[i - 1], points[i]);
        if (!r.IsEmpty())
            out.push_back(r);
    }
    return out;
}

std::vector<EdgeBand> RaisedEdge(const Rect& item, int width)
{
    const int L = item.left, T = item.top, R = item.right, B = item.bottom;
    const int w = std::max(1, width);
    // Ring k: its lit side runs out to the item's far edges (the shadows paint over the
    // ends), its dark side stops inside the rings before it.
    const auto lit = [&](int k) {
        return std::vector<Point>{{L + k, B - 1}, {L + k, T + k}, {R, T + k}};
    };
    const auto dark = [&](int k) {
        return std::vector<Point>{
            {L + k, B - 1 - k}, {R - 1 - k, B - 1 - k}, {R - 1 - k, T - 1 + k}};
    };
    std::vector<EdgeBand> out;
    for (int k = 0; k < w; ++k)
        AddPolyline(out, lit(k), EdgeInk::Highlight, item);
    for (int k = w; k < 2 * w; ++k)
        AddPolyline(out, lit(k), EdgeInk::Light, item);
    for (int k = 0; k < w; ++k)
        AddPolyline(out, dark(k), EdgeInk::DarkShadow, item);
    for (int k = w; k < 2 * w; ++k)
        AddPolyline(out, dark(k), EdgeInk::Shadow, item);
    return out;
}

std::vector<EdgeBand> Edge3d(const Rect& r, EdgeInk topLeft, EdgeInk bottomRight, int width)
{
    std::vector<EdgeBand> out;
    const int rings = RingsThatFit(r, width);
    for (int k = 0; k < rings; ++k)
    {
        const int x = r.left + k, y = r.top + k;
        const int cx = r.Width() - 2 * k, cy = r.Height() - 2 * k;
        if (cx <= 0 || cy <= 0)
            break;
        Add(out, {x, y, x + cx - 1, y + 1}, topLeft);
        Add(out, {x, y, x + 1, y + cy - 1}, topLeft);
        Add(out, {x + cx - 1, y, x + cx, y + cy}, bottomRight);
        Add(out, {x, y + cy - 1, x + cx, y + cy}, bottomRight);
    }
    return out;
}

std::vector<EdgeBand> Outline(const Rect& r, EdgeInk ink, int width)
{
    std::vector<EdgeBand> out;
    if (r.IsEmpty())
        return out;
    const int w = RingsThatFit(r, width);
    Add(out, {r.left, r.top, r.right, r.top + w}, ink);
    Add(out, {r.left, r.bottom - w, r.right, r.bottom}, ink);
    Add(out, {r.left, r.top + w, r.left + w, r.bottom - w}, ink);
    Add(out, {r.right - w, r.top + w, r.right, r.bottom - w}, ink);
    return out;
}
} // namespace pathpicker::imgbtn
