#include <pathpicker/framework/Palette.h>

#include <algorithm>
#include <cmath>

namespace pathpicker
{
namespace
{
constexpr Colour kLinkBlue = RgbColour(0, 0, 238);
constexpr Colour kVisitedPurple = RgbColour(85, 26, 139);
constexpr Colour kHoverRed = RgbColour(255, 0, 0);

constexpr Colour kDarkFace = RgbColour(32, 32, 32);
constexpr Colour kDarkText = RgbColour(240, 240, 240);
constexpr Colour kDarkGrayText = RgbColour(160, 160, 160);
constexpr Colour kDarkLink = RgbColour(153, 194, 255);
constexpr Colour kDarkVisited = RgbColour(204, 170, 255);
constexpr Colour kDarkHover = RgbColour(255, 153, 153);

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
    }
    return system.text;
}

Colour HighContrastColour(ColourRole role, const SystemColours& system)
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
        return system.hotLight;
    case ColourRole::LinkVisited:
        return system.hotLight;
    case ColourRole::LinkHover:
        return system.highlight;
    case ColourRole::FocusMark:
        return system.text;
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
    }
    return kDarkText;
}

double Linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace pathpicker
