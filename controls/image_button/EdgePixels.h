#pragma once

#include <pathpicker/framework/Colour.h>
#include <pathpicker/framework/Geometry.h>

#include <vector>

namespace pathpicker::imgbtn
{
struct ColourRect
{
    Rect rect;
    Colour colour = 0;
    bool operator==(const ColourRect&) const = default;
};

struct RaisedEdgeColours
{
    Colour highlight = 0; // COLOR_BTNHIGHLIGHT
    Colour light = 0;     // COLOR_3DLIGHT
    Colour dkShadow = 0;  // COLOR_3DDKSHADOW
    Colour shadow = 0;    // COLOR_BTNSHADOW
};

// The pixels a one-pixel pen sets along a polyline, each segment drawn up to
// but not including its end point; later rectangles paint over earlier ones.
// Segments are horizontal or vertical.
std::vector<Rect> PolylinePixels(const std::vector<Point>& points);

// The raised edge of an unpressed button in the raised look, in drawing order.
std::vector<ColourRect> RaisedEdge(const Rect& item, const RaisedEdgeColours& colours);

// What a one-pixel 3-D rectangle paints: top and left in the top-left colour,
// then right and bottom (owning the top-right and bottom-left corners) in the
// bottom-right colour. Empty rectangles are skipped.
std::vector<ColourRect> Draw3dRectPixels(const Rect& r, Colour topLeft, Colour bottomRight);
} // namespace pathpicker::imgbtn
