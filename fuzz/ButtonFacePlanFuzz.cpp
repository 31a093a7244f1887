// The image button's face plan for any settings, state, item, images, caption extent, DPI and
// scheme. Input: flags (2 bytes), layout (4), item state (4), item rectangle (4 x 4), client
// right (4), icon and bitmap sizes (4 x 2 x 2), caption extent (2 x 2), DPI (2), scheme (1).
#include <pathpicker/controls/image_button/ButtonFacePlan.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <string>

using namespace pathpicker;
using namespace pathpicker::imgbtn;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

// Window coordinates stay far inside 32 bits (the system's own limit is 2^27).
int Coordinate(fuzz::FuzzInput& in)
{
    constexpr int kLimit = 1 << 27;
    // The remainder keeps the sign, so values run from -(2^27 - 1) to 2^27 - 1. A difference of
    // two of them stays below 2^28 and still fits an int.
    return int(in.I32() % kLimit);
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Right and bottom edges are exclusive: a rectangle that ends at 10 does not meet one that starts
// at 10. The empty tests are needed because a zero-width rectangle at 5 would pass the comparisons
// against one from 0 to 10.
bool Meet(const Rect& a, const Rect& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.left < b.right && b.left < a.right &&
           a.top < b.bottom && b.top < a.bottom;
}

long long Area(const Rect& r)
{
    // Sides can come near 2^28, so one factor is widened before the product. An empty rectangle
    // counts 0 instead of the product of its sides.
    return r.IsEmpty() ? 0 : static_cast<long long>(r.Width()) * r.Height();
}

long long Overlap(const Rect& a, const Rect& b)
{
    return Area({std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)});
}

ImagePair ReadPair(fuzz::FuzzInput& in)
{
    ImagePair p;
    p.hot = {in.U16(), in.U16()};
    p.idle = {in.U16(), in.U16()};
    // Whether an image exists is derived from its width, which costs no further input: width 300
    // means none, 301 means there is one. A width of 0 therefore goes with a missing image.
    p.hasHot = p.hot.cx % 3 != 0;
    p.hasIdle = p.idle.cx % 3 != 0;
    return p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::uint16_t flags = in.U16();
    FaceState s;
    s.flatLook = flags & 0x001;
    s.flatBorder = flags & 0x002;
    s.flatFocusMark = flags & 0x004;
    s.transparentFace = flags & 0x008;
    s.defaultLook = flags & 0x010;
    s.checkMode = flags & 0x020;
    s.checked = flags & 0x040;
    s.hover = flags & 0x080;
    s.hasCaption = flags & 0x100;
    s.layout = in.I32();
    s.itemState = in.U32();
    // Braced initialisers are evaluated left to right, so the edges take their input bytes in a
    // fixed order. The four are drawn independently, so right may be less than left and bottom
    // less than top.
    s.item = {Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
    s.clientRight = Coordinate(in);
    s.icons = ReadPair(in);
    s.bitmaps = ReadPair(in);
    const Size text{in.U16(), in.U16()};
    // The signed cast brings in negative DPI values too: input 0xFFFF becomes -1.
    s.dpi = std::int16_t(in.U16());
    s.scheme = static_cast<ColourScheme>(in.U8() % 3);

    int measured = 0;
    // Places the fixed caption extent at the box's top left corner, whatever the box's size, and
    // counts the call through the captured reference.
    const auto measure = [&](const Rect& box)
    {
        ++measured;
        return Rect{box.left, box.top, box.left + text.cx, box.top + text.cy};
    };
    const FacePlan plan = PlanFace(s, measure);
    const int line = ScaleToDpi(kLineWidth, s.dpi);

    // This must come before the second PlanFace below, which uses the same callback and can raise
    // the count again.
    RequireEqual(measured, s.hasCaption ? 1 : 0, "the caption measured once, when there is one");
    Require(plan.pushed == ((s.itemState & kItemSelected) || (s.checkMode && s.checked)),
            "pressed when selected or checked");
    for (const EdgeBand& b : plan.frame)
        Require(Inside(b.rect, s.item), "the frame inside the item");
    const bool framed = !s.flatLook && ((s.itemState & kItemFocus) || s.defaultLook);
    Require(framed || plan.frame.empty(), "a frame only in the raised look, focused or default");
    // The inset is not clamped: with a line of 1, an item from 0 to 100 gives 1 to 99, and one
    // from 0 to 1 gives 1 to 0.
    if (framed)
        Require(plan.inner == Rect{s.item.left + line, s.item.top + line, s.item.right - line,
                                   s.item.bottom - line},
                "inside the frame by a line");
    else
        Require(plan.inner == s.item, "no frame, the whole item");
    for (const EdgeBand& b : plan.edgeBands)
        Require(Inside(b.rect, plan.inner), "the edge inside the frame");

    if (!plan.focusRings.empty())
    {
        const Rect& outer = plan.focusRings.front();
        const int inset = ScaleToDpi(kFocusInset, s.dpi);
        Require(outer == Rect{plan.inner.left + inset, plan.inner.top + inset,
                              plan.inner.right - inset, plan.inner.bottom - inset},
                "the mark inset inside the frame");
        Require(static_cast<int>(plan.focusRings.size()) <= line, "no more rings than a line");
        for (std::size_t k = 0; k < plan.focusRings.size(); ++k)
        {
            const int d = static_cast<int>(k);
            Require(plan.focusRings[k] ==
                        Rect{outer.left + d, outer.top + d, outer.right - d, outer.bottom - d},
                    "rings nested a pixel apart");
            for (const EdgeBand& band : Outline(plan.focusRings[k], EdgeInk::Frame))
                for (const ImagePlan* image : {&plan.icon, &plan.bitmap})
                    if (image->draw && Meet(band.rect, image->Area()))
                    {
                        // One clip band alone has to hold the whole outline band, since its
                        // overlap must equal the band's full area. Two clips covering half each
                        // would not pass.
                        bool covered = false;
                        for (const Rect& clip : plan.clipBands)
                            covered = covered || Overlap(band.rect, clip) == Area(band.rect);
                        Require(covered, "an image never under the mark");
                    }
        }
    }
    else
        Require(plan.clipBands.empty(), "no mark, nothing clipped");

    // The press moves image and caption by the scaled push and nothing else.
    if ((s.itemState & kItemSelected) && !s.checkMode)
    {
        // Check mode is left out above because a checked button stays pushed without the selected
        // bit. Here clearing that bit is enough to release it.
        FaceState up = s;
        up.itemState &= ~kItemSelected;
        up.hover = true;
        const FacePlan rest = PlanFace(up, measure);
        const int push = ScaleToDpi(kPushShift, s.dpi);
        for (const auto& [pressed, released] :
             {std::pair{&plan.icon, &rest.icon}, std::pair{&plan.bitmap, &rest.bitmap}})
            if (pressed->draw)
            {
                RequireEqual(pressed->rect.left - released->rect.left, push, "image pushed");
                RequireEqual(pressed->rect.top - released->rect.top, push, "image pushed down");
            }
        RequireEqual(static_cast<std::int64_t>(plan.caption.size()),
                     static_cast<std::int64_t>(rest.caption.size()), "the same caption passes");
        // The counts are equal by now, so a last pass here means rest.caption has one as well.
        if (!plan.caption.empty())
        {
            const Rect& a = plan.caption.back().rect;
            const Rect& b = rest.caption.back().rect;
            RequireEqual(a.left - b.left, push, "caption pushed");
            RequireEqual(a.top - b.top, push, "caption pushed down");
        }
    }

    for (const TextPass& pass : plan.caption)
    {
        // Each pass keeps the size that measure returned, so embossed copies may be moved but not
        // resized.
        RequireEqual(pass.rect.Width(), text.cx, "the caption as measured");
        RequireEqual(pass.rect.Height(), text.cy, "the caption as measured");
    }
    const bool embossed = plan.disabled && s.scheme == ColourScheme::Classic;
    if (s.hasCaption)
        RequireEqual(static_cast<std::int64_t>(plan.caption.size()), embossed ? 2 : 1,
                     "two embossed copies, else one");
    return 0;
}
