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

    bool operator==(const SystemColours&) const = default;
};

// The colour of a role in a scheme. In the classic scheme the links keep their fixed
// colours (blue, purple, red) and the rest follows the system; in high contrast every role
// is a system colour; in dark mode each text keeps at least 4.5 : 1 against its face.
Colour RoleColour(ColourRole role, ColourScheme scheme, const SystemColours& system);

// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(Colour a, Colour b);
} // namespace pathpicker
