/*
 * Picks the colour for a role under one of three schemes and measures contrast between colours.
 * RoleColour hands the role to the rule of its scheme: classic mixes fixed link colours with
 * system ones, dark uses constants alone, and high contrast chooses among system colours by
 * measuring them against the face. That choice goes through Readable and ContrastRatio, which
 * rests on the relative luminance worked out by Linear and Luminance. No state is kept, so the
 * same input gives the same colour.
 */
#include <pathpicker/framework/Palette.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace pathpicker
{
namespace
{
constexpr Colour kLinkBlue = RgbColour(0, 0, 238);
constexpr Colour kVisitedPurple = RgbColour(85, 26, 139);
constexpr Colour kHoverRed = RgbColour(255, 0, 0);

// The shaded faces run from kDarkShadow through kDarkFace to kDarkLight; every text colour
// below keeps 4.5 : 1 against kDarkLight, and so against anything no lighter in any channel.
constexpr Colour kDarkFace = RgbColour(32, 32, 32);
constexpr Colour kDarkShadow = RgbColour(8, 8, 8);
constexpr Colour kDarkLight = RgbColour(72, 72, 72);
constexpr Colour kDarkText = RgbColour(240, 240, 240);
// On kDarkLight this comes to about 4.7 : 1, so a darker gray here or a lighter kDarkLight soon
// breaks the 4.5 rule.
constexpr Colour kDarkGrayText = RgbColour(186, 186, 186);
constexpr Colour kDarkLink = RgbColour(153, 194, 255);
constexpr Colour kDarkVisited = RgbColour(210, 176, 255);
constexpr Colour kDarkHover = RgbColour(255, 160, 160);

// Takes the system's colours as they are, without measuring contrast; the three link colours do
// not follow the system.
Colour ClassicColour(ColourRole role, const SystemColours& system)
{
    switch (role)
    {
    case ColourRole::Face:
        return system.face;
    case ColourRole::Text:
        return system.text;
    case ColourRole::DisabledText:
        return system.grayText;
    case ColourRole::Link:
        return kLinkBlue;
    case ColourRole::LinkVisited:
        return kVisitedPurple;
    case ColourRole::LinkHover:
        return kHoverRed;
    case ColourRole::FocusMark:
        return system.text;
    case ColourRole::FaceShadow:
        return system.shadow;
    case ColourRole::FaceLight:
        return system.light;
    }
    return system.text;
}

// The first of the wanted colours that is readable on the background; when none is, the most
// readable of all the system's text colours.
Colour Readable(std::initializer_list<Colour> wanted, Colour background,
                const SystemColours& system)
{
    // The order of the list is the order of preference: the first colour that reaches the limit
    // wins, even if a later one contrasts more. With the default SystemColours, gray 109 on face
    // 240 gives about 4.54 and just passes.
    for (Colour c : wanted)
        if (ContrastRatio(c, background) >= kReadableContrast)
            return c;
    // Reached only when each wanted colour fell short. The search then widens to all six text
    // colours, and the strict comparison keeps the earlier one on a tie, so system.text wins when
    // nothing beats it.
    Colour best = system.text;
    for (Colour c : {system.text, system.windowText, system.hotLight, system.highlight,
                     system.grayText, system.highlightText})
        if (ContrastRatio(c, background) > ContrastRatio(best, background))
            best = c;
    return best;
}

// The face is the background that every text role is measured against, so it is returned
// unmeasured, as are the two shading colours.
Colour HighContrastColour(ColourRole role, const SystemColours& system)
{
    const Colour face = system.face;
    switch (role)
    {
    case ColourRole::Face:
        return face;
    case ColourRole::Text:
    case ColourRole::FocusMark:
        return Readable({system.text, system.windowText}, face, system);
    case ColourRole::DisabledText:
        // Readable before distinguishable: a scheme whose gray is lost on its own face gets
        // the text colour.
        return Readable({system.grayText, system.text, system.windowText}, face, system);
    // Both kinds of link share one list, so they come out the same colour in this scheme.
    case ColourRole::Link:
    case ColourRole::LinkVisited:
        return Readable({system.hotLight, system.highlight, system.windowText, system.text}, face,
                        system);
    case ColourRole::LinkHover:
        // Unlike the link where it can be, so that the pointer's place shows.
        return Readable({system.highlight, system.text, system.windowText, system.hotLight}, face,
                        system);
    case ColourRole::FaceShadow:
        return system.shadow;
    case ColourRole::FaceLight:
        return system.light;
    }
    return system.text;
}

Colour DarkColour(ColourRole role)
{
    switch (role)
    {
    case ColourRole::Face:
        return kDarkFace;
    case ColourRole::Text:
        return kDarkText;
    case ColourRole::DisabledText:
        return kDarkGrayText;
    case ColourRole::Link:
        return kDarkLink;
    case ColourRole::LinkVisited:
        return kDarkVisited;
    case ColourRole::LinkHover:
        return kDarkHover;
    case ColourRole::FocusMark:
        return kDarkText;
    case ColourRole::FaceShadow:
        return kDarkShadow;
    case ColourRole::FaceLight:
        return kDarkLight;
    }
    return kDarkText;
}

// Undoes the sRGB curve, giving light intensity from 0 to 1. Channels up to 10 (10 / 255 = 0.039)
// fall on the straight part, and from 11 (0.043) the power applies.
double Linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The three weights add up to 1, so white has luminance 1 and black 0.
double Luminance(Colour c)
{
    return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}
} // namespace

Colour RoleColour(ColourRole role, ColourScheme scheme, const SystemColours& system)
{
    switch (scheme)
    {
    case ColourScheme::Classic:
        return ClassicColour(role, system);
    case ColourScheme::HighContrast:
        return HighContrastColour(role, system);
    case ColourScheme::Dark:
        return DarkColour(role);
    }
    return ClassicColour(role, system);
}

double ContrastRatio(Colour a, Colour b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero: black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace pathpicker
