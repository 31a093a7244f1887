#pragma once

#include <pathpicker/framework/Geometry.h>

#include <vector>

namespace pathpicker::imgbtn
{
// Which colour an edge pixel takes; the control maps each to a system colour.
enum class EdgeInk
{
    Frame,      // the raised look's outer frame of a focused or default button
    Highlight,  // COLOR_BTNHIGHLIGHT
    Light,      // COLOR_3DLIGHT
    DarkShadow, // COLOR_3DDKSHADOW
    Shadow,     // COLOR_BTNSHADOW
};

struct EdgeBand
{
    Rect rect;
    EdgeInk ink = EdgeInk::Frame;
    bool operator==(const EdgeBand&) const = default;
};

// The pixels a one-pixel pen sets along a polyline, each segment drawn up to
// but not including its end point; later rectangles paint over earlier ones.
// Segments are horizontal or vertical.
std::vector<Rect> PolylinePixels(const std::vector<Point>& points);

// The raised edge of an unpressed button in the raised look, in drawing order: an outer ring
// lit top-left and dark bottom-right, an inner ring light and shaded, each `width` pixels
// wide. At width 1 these are the four one-pixel polylines of the classic edge.
std::vector<EdgeBand> RaisedEdge(const Rect& item, int width = 1);

// What a 3-D rectangle `width` pixels wide paints: per ring from the outside in, top and
// left in the top-left ink, then right and bottom (owning the top-right and bottom-left
// corners) in the bottom-right ink. Empty pieces are left out.
std::vector<EdgeBand> Edge3d(const Rect& r, EdgeInk topLeft, EdgeInk bottomRight, int width = 1);

// An outline `width` pixels wide, as FrameRect draws it at width 1.
std::vector<EdgeBand> Outline(const Rect& r, EdgeInk ink, int width = 1);
} // namespace pathpicker::imgbtn
