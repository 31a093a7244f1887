#include <pathpicker/controls/image_button/EdgePixels.h>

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
        return {to.x + 1, from.y, from.x + 1, from.y + 1};
    }
    if (from.y < to.y)
        return {from.x, from.y, from.x + 1, to.y};
    return {from.x, to.y + 1, from.x + 1, from.y + 1};
}

void AddFilled(std::vector<ColourRect>& out, const Rect& r, Colour c)
{
    if (!r.IsEmpty())
        out.push_back({r, c});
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

std::vector<ColourRect> RaisedEdge(const Rect& item, const RaisedEdgeColours& colours)
{
    const int L = item.left, T = item.top, R = item.right, B = item.bottom;
    const struct
    {
        Colour colour;
        std::vector<Point> line;
    } lines[] = {
        {colours.highlight, {{L, B - 1}, {L, T}, {R, T}}},
        {colours.light, {{L + 1, B - 1}, {L + 1, T + 1}, {R, T + 1}}},
        {colours.dkShadow, {{L, B - 1}, {R - 1, B - 1}, {R - 1, T - 1}}},
        {colours.shadow, {{L + 1, B - 2}, {R - 2, B - 2}, {R - 2, T}}},
    };
    std::vector<ColourRect> out;
    for (const auto& l : lines)
        for (const Rect& r : PolylinePixels(l.line))
            out.push_back({r, l.colour});
    return out;
}

std::vector<ColourRect> Draw3dRectPixels(const Rect& r, Colour topLeft, Colour bottomRight)
{
    const int x = r.left, y = r.top, cx = r.Width(), cy = r.Height();
    std::vector<ColourRect> out;
    if (cx <= 0 || cy <= 0)
        return out;
    AddFilled(out, {x, y, x + cx - 1, y + 1}, topLeft);
    AddFilled(out, {x, y, x + 1, y + cy - 1}, topLeft);
    AddFilled(out, {x + cx - 1, y, x + cx, y + cy}, bottomRight);
    AddFilled(out, {x, y + cy - 1, x + cx, y + cy}, bottomRight);
    return out;
}
} // namespace pathpicker::imgbtn
