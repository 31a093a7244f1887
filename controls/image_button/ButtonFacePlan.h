#pragma once

#include <pathpicker/controls/image_button/EdgePixels.h>
#include <pathpicker/controls/image_button/ImagePlacement.h>
#include <pathpicker/framework/DpiScale.h>
#include <pathpicker/framework/Geometry.h>
#include <pathpicker/framework/Palette.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace pathpicker::imgbtn
{
// The owner-draw item state bits a face depends on (ODS_SELECTED, ODS_DISABLED, ODS_FOCUS,
// ODS_NOFOCUSRECT).
inline constexpr std::uint32_t kItemSelected = 0x0001;
inline constexpr std::uint32_t kItemDisabled = 0x0004;
inline constexpr std::uint32_t kItemFocus = 0x0010;
inline constexpr std::uint32_t kItemNoFocusRect = 0x0200;

// The caption's text flags (DT_WORDBREAK | DT_CENTER), and with DT_CALCRECT for measuring.
inline constexpr std::uint32_t kCaptionTextFlags = 0x0011;
inline constexpr std::uint32_t kMeasureTextFlags = 0x0411;

// The 96-DPI lengths of the face; each is scaled to the window's DPI.
inline constexpr int kLineWidth = 1;
inline constexpr int kFocusInset = 3;
inline constexpr int kPushShift = 1;
inline constexpr int kTipWidth = 400;

// The hot and the idle record of one kind of image, by size.
struct ImagePair
{
    bool hasHot = false;
    bool hasIdle = false;
    Size hot;
    Size idle;
};

// Everything one paint of the button depends on: its settings, its state and the request.
struct FaceState
{
    bool flatLook = true;
    bool flatBorder = true;
    bool flatFocusMark = false;
    bool transparentFace = false;
    bool defaultLook = false;
    bool checkMode = false;
    bool checked = false;
    bool hover = false;
    int layout = LayoutImageLeft;
    std::uint32_t itemState = 0;
    // The request's item rectangle, and the right edge of the client rectangle.
    Rect item;
    int clientRight = 0;
    bool hasCaption = false;
    ImagePair icons;
    ImagePair bitmaps;
    int dpi = kBaseDpi;
    ColourScheme scheme = ColourScheme::Classic;
};

enum class EdgeKind
{
    None,
    Hook, // the PaintEdge hook on the inner rectangle
    Bands,
};

enum class TextInk
{
    Idle,
    Hot,
    EmbossLight,  // COLOR_BTNHIGHLIGHT
    EmbossShadow, // COLOR_BTNSHADOW
    Disabled,     // the scheme's disabled text
};

struct ImagePlan
{
    bool draw = false;
    int record = 0; // 0 hot, 1 idle
    Rect rect;      // its top-left is where the image goes; it reaches the item's far edges
    Size size;
    // The pixels the image covers.
    Rect Area() const { return {rect.left, rect.top, rect.left + size.cx, rect.top + size.cy}; }
    bool operator==(const ImagePlan&) const = default;
};

struct TextPass
{
    Rect rect;
    TextInk ink = TextInk::Idle;
    bool operator==(const TextPass&) const = default;
};

// What DrawItem paints, in this order: the frame, the face (backdrop or PaintFace on
// `inner`), the edge, the icon and the bitmap (each clipped out of the focus bands), the
// caption passes, then the focus rings.
struct FacePlan
{
    bool pushed = false;
    bool focused = false;
    bool disabled = false;
    // Hot colours (face and text) rather than idle ones.
    bool hot = false;
    std::vector<EdgeBand> frame;
    Rect inner;
    bool backdrop = false;
    EdgeKind edge = EdgeKind::None;
    std::vector<EdgeBand> edgeBands;
    ImagePlan icon;
    ImagePlan bitmap;
    std::vector<TextPass> caption;
    std::uint32_t textFlags = kCaptionTextFlags;
    // DrawFocusRect on each ring, outermost first. Where an image reaches the rings, the
    // images are drawn clipped out of the rings' bands (clipBands), so the mark, drawn last,
    // lies on the face alone and no image pixel is under it.
    std::vector<Rect> focusRings;
    std::vector<Rect> clipBands;
};

// What DT_CALCRECT makes of the caption in a box: the same left and top, the text's extent.
using MeasureCaption = std::function<Rect(const Rect& box)>;

// The whole face for a state. `measure` is called once, when there is a caption.
FacePlan PlanFace(const FaceState& state, const MeasureCaption& measure);

// The default flat border (PaintEdge) on a rectangle: raised, or sunken when pushed.
std::vector<EdgeBand> FlatBorder(const Rect& r, bool pushed, int dpi);
} // namespace pathpicker::imgbtn
