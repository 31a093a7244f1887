// A label's paint plan and its window's fit, for any client size, text, style, state and DPI.
// Input: DPI (2 bytes), style (4 bytes), state bits (1 byte: pointer inside, visited, focus
// shown, underlined), client size (2 x 4 bytes), text extent (2 x 4 bytes), ascent (4 bytes),
// window rectangle (4 x 4 bytes), border (1 byte), the room already around the text (1 byte).
#include <pathpicker/controls/link_label/LinkPaintPlan.h>
#include <pathpicker/framework/DpiScale.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

// Sizes and coordinates as windows have them, far inside 32 bits.
int Length(fuzz::FuzzInput& in)
{
    // The remainder is taken while the value is still unsigned, so a length is 0 to 65535 and
    // never negative.
    return int(in.U32() % (1u << 16));
}

int Coordinate(fuzz::FuzzInput& in)
{
    // A signed remainder keeps the sign of the value, so -1048577 gives -1 and windows may begin
    // left of or above the origin.
    constexpr int kLimit = 1 << 20;
    return int(in.I32() % kLimit);
}

bool Encloses(const Rect& outer, const Rect& inner)
{
    // Shared edges count as inside, so a rectangle encloses itself.
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Each edge moves inwards by n with no clamping: a width of 5 deflated by 7 becomes -9, still
// exactly 2 * n less.
Rect Deflated(Rect r, int n)
{
    return {r.left + n, r.top + n, r.right - n, r.bottom - n};
}

void CheckPlan(const link_label::LinkPaintPlan& plan, Size client,
               const link_label::LinkTextMetrics& text, const link_label::LinkState& state, int dpi)
{
    const Rect all{0, 0, client.cx, client.cy};
    Require(plan.background == all, "the background is the client area");
    // The box keeps the full text extent even when the client area is smaller.
    RequireEqual(plan.textBox.Width(), text.extent.cx, "text box as wide as the text");
    RequireEqual(plan.textBox.Height(), text.extent.cy, "text box as high as the text");
    Require(plan.textRole == link_label::TextRole(state.pointerInside, state.visited),
            "text role by hover, then visited");

    // On bools <= reads as "implies": only an underline nobody asked for fails, while a plan may
    // leave out one that was asked for.
    Require(plan.underline.has_value() <= state.underlined, "an underline only when asked");
    if (plan.underline)
    {
        Require(!plan.underline->IsEmpty(), "an underline has pixels");
        // The text's area need not hold the whole text box, so the underline is checked against
        // both.
        Require(Encloses(plan.textBox, *plan.underline), "the underline lies under the text");
        Require(Encloses(plan.textArea, *plan.underline), "and inside the text's area");
        Require(plan.underline->Height() <= link_label::UnderlineThickness(dpi),
                "no thicker than the DPI's line");
    }

    Require(plan.focusMark.has_value() <= state.focusShown, "a mark only with the focus");
    if (plan.focusMark)
    {
        Require(!plan.focusMark->IsEmpty(), "a mark has pixels");
        Require(Encloses(all, *plan.focusMark), "the mark lies inside the client area");
        RequireEqual(plan.focusThickness, ScaleToDpi(link_label::kFocusThickness96, dpi),
                     "mark thickness");
        // The DPI can be 0 here, and with a gap of 0 the enclosure check below would accept a mark
        // that touches the letters.
        Require(link_label::FocusGap(dpi) >= 1, "a gap of a pixel at least");
        // Where the client area holds the text and its room, the mark never touches a letter.
        if (Encloses(plan.textArea, plan.textBox))
            Require(
                Encloses(Deflated(*plan.focusMark, plan.focusThickness + link_label::FocusGap(dpi)),
                         plan.textBox),
                "a gap between the mark and the text");
    }
}

void CheckFit(const Rect& window, int border, Size extent, std::uint32_t style, int roomNow,
              int dpi)
{
    // The border is taken off each side, so window and client differ by 2 * border in both
    // directions, even where the client turns out negative.
    const Rect client = Deflated(window, border);
    const int room = link_label::LinkRoom(dpi);
    const Rect fitted =
        link_label::FitLinkWindow(window, client, extent, style, roomNow, room, true);
    Require(fitted.left >= 0 && fitted.top >= 0, "never left of or above the parent's origin");
    // Border and room count on both sides: a text 100 wide with border 2 and room 3 needs 100 + 4
    // + 6 = 110.
    const int needW = extent.cx + 2 * border + 2 * room;
    const int needH = extent.cy + 2 * border + 2 * room;
    // Centring truncates: an odd difference keeps (or lacks) one pixel.
    if (style & link_label::kStyleCenter)
        Require(fitted.Width() - needW >= -1 && fitted.Width() - needW <= 1, "centred width");
    else
        RequireEqual(fitted.Width(), needW, "width holds text, room and border");
    // Height has its own style bit, so a window can be centred in one direction and exact in the
    // other.
    if (style & link_label::kStyleCenterImage)
        Require(fitted.Height() - needH >= -1 && fitted.Height() - needH <= 1, "centred height");
    else
        RequireEqual(fitted.Height(), needH, "height holds text, room and border");

    // The first fit left the new room around the text, so that room is now passed as the present
    // one too. A centred size one pixel off must also stay, as half of 1 truncates to 0.
    const Rect again = link_label::FitLinkWindow(fitted, Deflated(fitted, border), extent, style,
                                                 room, room, true);
    Require(again == fitted, "a fitted window fitted again stays where it is");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The order of the reads below is the input format; changing it gives every saved input
    // another meaning.
    fuzz::FuzzInput in(data, size);
    const int dpi = int(in.U16() % 2000);
    const std::uint32_t style = in.U32();
    const std::uint8_t bits = in.U8();
    // The bits fill the state's fields by position: 5 means pointer inside and focus shown.
    const link_label::LinkState state{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0,
                                      (bits & 8) != 0};
    Size client;
    client.cx = Length(in);
    client.cy = Length(in);
    link_label::LinkTextMetrics text;
    text.extent.cx = Length(in);
    text.extent.cy = Length(in);
    // The ascent runs from 0 to the text height inclusive; the + 1 also avoids a division by zero
    // when the height is 0.
    text.ascent = Length(in) % (text.extent.cy + 1);

    CheckPlan(link_label::PlanLinkPaint(client, text, style, state, dpi), client, text, state, dpi);

    Rect window;
    window.left = Coordinate(in);
    window.top = Coordinate(in);
    // Adding a length keeps right and bottom from falling below left and top, and the sums stay
    // far inside 32 bits.
    window.right = window.left + Length(in);
    window.bottom = window.top + Length(in);
    const int border = in.U8() % 8;
    // Chosen independently of the DPI, so the fit also starts from a room other than the one it
    // must leave.
    const int roomNow = in.U8() % 16;
    CheckFit(window, border, text.extent, style, roomNow, dpi);
    return 0;
}
