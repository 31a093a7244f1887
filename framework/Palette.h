#pragma once

#include <pathpicker/framework/Colour.h>

namespace pathpicker
{
// Which look the system asks for. High contrast wins over dark: it is the user's need.
enum class ColourScheme
{
    Classic,
    HighContrast,
    Dark,
};

// What a control paints, by meaning rather than by colour.
enum class ColourRole
{
    Face,         // a button's or the dialog's background
    Text,         // a caption on a face
    DisabledText, // a disabled control's caption
    Link,
    LinkVisited,
    LinkHover,
    FocusMark,
    FaceShadow, // the dark end of a shaded face, and the dark side of an edge
    FaceLight,  // the light end of a shaded face, and the light side of an edge
};

// The system colours a palette is built from, read by the caller (GetSysColor) and handed in,
// so that the rule runs without a window.
struct SystemColours
{
    Colour face = RgbColour(240, 240, 240);          // COLOR_BTNFACE
    Colour text = RgbColour(0, 0, 0);                // COLOR_BTNTEXT
    Colour grayText = RgbColour(109, 109, 109);      // COLOR_GRAYTEXT
    Colour window = RgbColour(255, 255, 255);        // COLOR_WINDOW
    Colour windowText = RgbColour(0, 0, 0);          // COLOR_WINDOWTEXT
    Colour highlight = RgbColour(0, 120, 215);       // COLOR_HIGHLIGHT
    Colour highlightText = RgbColour(255, 255, 255); // COLOR_HIGHLIGHTTEXT
    Colour hotLight = RgbColour(0, 102, 204);        // COLOR_HOTLIGHT
    Colour shadow = RgbColour(160, 160, 160);        // COLOR_BTNSHADOW
    Colour light = RgbColour(255, 255, 255);         // COLOR_BTNHIGHLIGHT

    bool operator==(const SystemColours&) const = default;
};

// The least contrast readable text needs (WCAG 2, AA).
constexpr double kReadableContrast = 4.5;

// The colour of a role in a scheme.
// Classic: the links keep their fixed colours (blue, purple, red), the rest follows the system.
// High contrast: every role is a system colour. A text role takes its usual one (the button
// text, COLOR_GRAYTEXT, COLOR_HOTLIGHT for a link and a visited link alike, since the user's
// scheme has no visited colour, COLOR_HIGHLIGHT for hover); where that one falls below 4.5 : 1
// against the face, the next of its system colours that keeps it, and failing all, the one
// with the most contrast.
// Dark: fixed colours; every text role keeps at least 4.5 : 1 against the face, against
// FaceShadow and against FaceLight, and so against any colour no lighter than FaceLight in
// each channel: the range a dark shaded face is generated in.
Colour RoleColour(ColourRole role, ColourScheme scheme, const SystemColours& system);

// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(Colour a, Colour b);
} // namespace pathpicker
