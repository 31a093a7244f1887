#include <pathpicker/controls/link_label/LinkPaintPlan.h>

#include <pathpicker/framework/DpiScale.h>

#include <algorithm>

namespace pathpicker::link_label
{
namespace
{
Rect Deflated(Rect r, int n)
{
    r.left += n;
    r.top += n;
    r.right -= n;
    r.bottom -= n;
    return r;
}

Rect Intersection(const Rect& a, const Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Where the static control itself puts one line: by its alignment across, at the top or,
// with SS_CENTERIMAGE, centred down (the division truncating as DrawText's does).
Rect PlaceText(const Rect& area, Size extent, std::uint32_t style)
{
    Rect box{area.left, area.top, area.left + extent.cx, area.top + extent.cy};
    if (style & kStyleCenter)
        box.Offset((area.Width() - extent.cx) / 2, 0);
    else if (style & kStyleRight)
        box.Offset(area.Width() - extent.cx, 0);
    if (style & kStyleCenterImage)
        box.Offset(0, (area.Height() - extent.cy) / 2);
    return box;
}
} // namespace

int LinkRoom(int dpi)
{
    // The mark and its gap scaled together, not each rounded up: at 144 DPI three pixels,
    // not four, so that labels stacked as closely as the demo's keep clear of each other.
    return std::max(ScaleToDpi(kFocusThickness96 + kFocusGap96, dpi), FocusThickness(dpi) + 1);
}

int FocusThickness(int dpi)
{
    return ScaleToDpi(kFocusThickness96, dpi);
}

int FocusGap(int dpi)
{
    return LinkRoom(dpi) - FocusThickness(dpi);
}

int UnderlineThickness(int dpi)
{
    return ScaleToDpi(kUnderlineThickness96, dpi);
}

int TooltipMaxWidth(int dpi)
{
    return ScaleToDpi(kTooltipWidth96, dpi);
}

ColourRole TextRole(bool pointerInside, bool visited)
{
    if (pointerInside)
        return ColourRole::LinkHover;
    if (visited)
        return ColourRole::LinkVisited;
    return ColourRole::Link;
}

LinkPaintPlan PlanLinkPaint(Size client, const LinkTextMetrics& text, std::uint32_t style,
                            const LinkState& state, int dpi)
{
    LinkPaintPlan plan;
    plan.background = {0, 0, client.cx, client.cy};
    plan.textArea = Deflated(plan.background, LinkRoom(dpi));
    plan.textBox = PlaceText(plan.textArea, text.extent, style);
    plan.textRole = TextRole(state.pointerInside, state.visited);

    if (state.underlined)
    {
        // Just below the baseline, as the font draws its own, and never below the text's
        // extent or outside the area the text is laid out in.
        const int thickness = UnderlineThickness(dpi);
        const int bottom =
            std::min(plan.textBox.top + text.ascent + thickness, plan.textBox.bottom);
        const Rect line{plan.textBox.left, bottom - thickness, plan.textBox.right, bottom};
        const Rect shown = Intersection(Intersection(line, plan.textBox), plan.textArea);
        if (!shown.IsEmpty())
            plan.underline = shown;
    }

    if (state.focusShown)
    {
        plan.focusThickness = FocusThickness(dpi);
        const Rect mark = Intersection(Deflated(plan.textBox, -LinkRoom(dpi)), plan.background);
        if (!mark.IsEmpty())
            plan.focusMark = mark;
    }
    return plan;
}

Rect FitLinkWindow(const Rect& window, const Rect& client, Size text, std::uint32_t style,
                   int roomNow, int roomNew, bool bInsideParent)
{
    // The fit of the text alone, from the window as it stood before any room was added, then
    // the new room put around it.
    Rect fitted = Deflated(
        FitRectToText(Deflated(window, roomNow), Deflated(client, roomNow), text, style), -roomNew);
    if (bInsideParent)
        fitted.Offset(std::max(0, -fitted.left), std::max(0, -fitted.top));
    return fitted;
}
} // namespace pathpicker::link_label
