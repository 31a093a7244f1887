#pragma once

#include <pathpicker/controls/link_label/LinkFitRules.h>
#include <pathpicker/framework/Geometry.h>
#include <pathpicker/framework/Palette.h>

#include <cstdint>
#include <optional>

namespace pathpicker::link_label
{
// What a label shows now, as its window and hover state tell it.
struct LinkState
{
    bool pointerInside = false;
    bool visited = false;
    // The focus mark is shown: the label has the focus and the focus cues are not hidden.
    bool focusShown = false;
    // The label's font is its underlined one (the mode and the hover decide it).
    bool underlined = false;
};

// The text as the label's font measures it: one line's extent and the baseline's distance
// from its top.
struct LinkTextMetrics
{
    Size extent;
    int ascent = 0;
};

// Everything one paint of a label draws, for its client size, state and DPI. The text lies in
// textBox (its extent, placed by the alignment inside textArea); the focus mark keeps a gap of
// room from it on every side.
struct LinkPaintPlan
{
    // Filled with the background role.
    Rect background;
    // The rectangle the text is laid out in, the client area less the room for the mark.
    Rect textArea;
    // Where the text's one-line extent lies inside textArea.
    Rect textBox;
    // Drawn by hand in the text's colour: the font's own underline stays one pixel thick at
    // every DPI.
    std::optional<Rect> underline;
    std::optional<Rect> focusMark;
    // The mark's thickness: so many one-pixel rings, the outermost on focusMark's edge.
    int focusThickness = 1;
    ColourRole textRole = ColourRole::Link;
    ColourRole backgroundRole = ColourRole::Face;
};

// Lengths at 96 DPI.
inline constexpr int kFocusThickness96 = 1;
inline constexpr int kFocusGap96 = 1;
inline constexpr int kUnderlineThickness96 = 1;
// The widest a tooltip line grows before its text wraps at a space.
inline constexpr int kTooltipWidth96 = 400;

// The room on each side of the text that holds the focus mark and its gap: the mark's
// thickness and a gap of at least one pixel.
int LinkRoom(int dpi);
int FocusThickness(int dpi);
int FocusGap(int dpi);
int UnderlineThickness(int dpi);
int TooltipMaxWidth(int dpi);

// Hover wins over visited.
ColourRole TextRole(bool pointerInside, bool visited);

LinkPaintPlan PlanLinkPaint(Size client, const LinkTextMetrics& text, std::uint32_t style,
                            const LinkState& state, int dpi);

// The window rectangle that holds the text and the room around it, the text staying where it
// stood: window and client (in the parent's coordinates) are the label's now, roomNow the room
// its window already has around the text (0 before the first fit), roomNew the room wanted.
// The alignment in the style keeps its edge (or centre) of the text as FitRectToText does.
// With bInsideParent the rectangle is moved right or down rather than start left of or above
// the parent's origin, where the mark would be cut off.
Rect FitLinkWindow(const Rect& window, const Rect& client, Size text, std::uint32_t style,
                   int roomNow, int roomNew, bool bInsideParent);
} // namespace pathpicker::link_label
