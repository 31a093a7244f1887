/*
 * Works out everything a button face needs painted, as rectangles, inks and image positions,
 * without drawing anything itself. PlanFace settles the state flags first, since the frame, edge,
 * images and caption all read them. One caption rectangle then passes through the icon, the bitmap
 * and the text measuring in turn, so that order decides the layout. The focus mark comes last
 * because its clip bands depend on where the images landed.
 */
#include <pathpicker/controls/image_button/ButtonFacePlan.h>

#include <pathpicker/controls/image_button/ButtonModes.h>

namespace pathpicker::imgbtn
{
namespace
{
// Edges that only touch do not meet, as right and bottom are exclusive: spans 0 to 10 and 10 to 20
// fail on 10 < 10.
bool Meet(const Rect& a, const Rect& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.left < b.right && b.left < a.right &&
           a.top < b.bottom && b.top < a.bottom;
}

// A ring inside another only while the outer one has an inside: DrawFocusRect inverts, so
// rings that met would cancel.
std::vector<Rect> Rings(const Rect& mark, int width)
{
    std::vector<Rect> rings;
    Rect ring = mark;
    for (int k = 0; k < width; ++k)
    {
        rings.push_back(ring);
        // A side of 2 would shrink to 0, while a side of 3 still leaves a ring 1 wide. The check
        // follows the push, so a small mark keeps its first ring.
        if (ring.Width() <= 2 || ring.Height() <= 2)
            break;
        ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
    }
    return rings;
}

// The pixels DrawFocusRect outlines on the rings, each ring a pixel wide.
std::vector<Rect> RingBands(const std::vector<Rect>& rings)
{
    std::vector<Rect> bands;
    for (const Rect& ring : rings)
        for (const EdgeBand& band : Outline(ring, EdgeInk::Frame))
            bands.push_back(band.rect);
    return bands;
}

// Needs both images placed already. One overlap is enough to store the bands of every ring; with
// none, clipBands stays empty.
void PlaceFocusMark(FacePlan& plan, const Rect& mark, int width)
{
    plan.focusRings = Rings(mark, width);
    const std::vector<Rect> bands = RingBands(plan.focusRings);
    for (const ImagePlan* image : {&plan.icon, &plan.bitmap})
        for (const Rect& band : bands)
            if (image->draw && Meet(band, image->Area()))
            {
                plan.clipBands = bands;
                return;
            }
}

// Without a hot image nothing is drawn, even if an idle one exists, and the caption rectangle is
// left as it was.
ImagePlan PlaceOne(const FaceState& s, const ImagePair& pair, bool pushed, int gap, int push,
                   Rect& caption)
{
    ImagePlan plan;
    if (!pair.hasHot)
        return plan;
    plan.draw = true;
    plan.record = ChooseImageRecord(pushed, s.hover, s.checkMode, pair.hasIdle);
    const Size size = plan.record == 0 ? pair.hot : pair.idle;
    PlaceInput in;
    in.hasCaption = s.hasCaption;
    in.item = s.item;
    in.pushed = pushed;
    in.cxImage = size.cx;
    in.cyImage = size.cy;
    in.layout = s.layout;
    in.checkMode = s.checkMode;
    in.clientRight = s.clientRight;
    in.gap = gap;
    in.push = push;
    plan.rect = PlaceImage(in, caption);
    plan.size = size;
    return plan;
}

std::vector<TextPass> CaptionPasses(const FaceState& s, const FacePlan& plan, const Rect& rect,
                                    int line)
{
    if (!plan.disabled)
        return {{rect, plan.hot ? TextInk::Hot : TextInk::Idle}};
    // The embossed caption reads as enabled once the system's colours are not the classic
    // greys; one pass in the scheme's disabled colour reads as disabled in every scheme.
    if (s.scheme != ColourScheme::Classic)
        return {{rect, TextInk::Disabled}};
    // The light copy goes first, one line down and right, so the shadow copy paints over it where
    // they overlap.
    Rect light = rect;
    light.Offset(line, line);
    return {{light, TextInk::EmbossLight}, {rect, TextInk::EmbossShadow}};
}
} // namespace

FacePlan PlanFace(const FaceState& s, const MeasureCaption& measure)
{
    const int line = ScaleToDpi(kLineWidth, s.dpi);
    const int gap = ScaleToDpi(kImageGap, s.dpi);
    const int push = ScaleToDpi(kPushShift, s.dpi);

    FacePlan plan;
    // The checked state counts only in check mode; a stale flag outside it does not hold the
    // button down.
    plan.pushed = (s.itemState & kItemSelected) != 0 || (s.checkMode && s.checked);
    plan.focused = (s.itemState & kItemFocus) != 0;
    plan.disabled = (s.itemState & kItemDisabled) != 0;
    plan.hot = s.hover || plan.pushed;

    plan.inner = s.item;
    if (!s.flatLook && (plan.focused || s.defaultLook))
    {
        plan.frame = Outline(s.item, EdgeInk::Frame, line);
        // With a line of 1, an item of 0,0,100,30 leaves an inner rectangle of 1,1,99,29, so the
        // edge does not cover the frame.
        plan.inner = {s.item.left + line, s.item.top + line, s.item.right - line,
                      s.item.bottom - line};
    }
    plan.backdrop = s.transparentFace;

    if (s.flatLook)
    {
        if (s.flatBorder && (plan.pushed || s.hover))
            plan.edge = EdgeKind::Hook;
    }
    else
    {
        plan.edge = EdgeKind::Bands;
        plan.edgeBands =
            plan.pushed ? Outline(plan.inner, EdgeInk::Shadow, line) : RaisedEdge(plan.inner, line);
    }

    // The caption's room is the request's item, not the one inside the frame.
    Rect caption = s.item;
    // The icon goes before the bitmap: both calls share the caption rectangle, so the bitmap sees
    // any change the icon made to it.
    plan.icon = PlaceOne(s, s.icons, plan.pushed, gap, push, caption);
    plan.bitmap = PlaceOne(s, s.bitmaps, plan.pushed, gap, push, caption);

    Rect placed;
    if (s.hasCaption && measure)
    {
        // Shifted before measuring, so the measured box and its centring both follow the push.
        if (plan.pushed && !s.checkMode)
            caption.Offset(push, push);
        const Rect measured = measure(caption);
        const Size centring = CaptionCentring(caption, measured);
        placed = measured;
        placed.Offset(centring.cx, centring.cy);
        plan.caption = CaptionPasses(s, plan, placed, line);
    }

    if (DrawsFocusMark(plan.focused, s.flatLook, s.flatFocusMark,
                       (s.itemState & kItemNoFocusRect) != 0))
    {
        const int inset = ScaleToDpi(kFocusInset, s.dpi);
        // Measured from the inner rectangle, so a frame moves the mark inwards too: inner 1 to 99
        // with an inset of 3 gives 4 to 96.
        const Rect mark{plan.inner.left + inset, plan.inner.top + inset, plan.inner.right - inset,
                        plan.inner.bottom - inset};
        PlaceFocusMark(plan, mark, line);
    }
    return plan;
}

std::vector<EdgeBand> FlatBorder(const Rect& r, bool pushed, int dpi)
{
    const int line = ScaleToDpi(kLineWidth, dpi);
    return pushed ? Edge3d(r, EdgeInk::Shadow, EdgeInk::Highlight, line)
                  : Edge3d(r, EdgeInk::Highlight, EdgeInk::Shadow, line);
}
} // namespace pathpicker::imgbtn
