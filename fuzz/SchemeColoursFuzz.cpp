// The palette of each scheme for any system colours, and the shade parameters a scheme takes
// for any caller's. Input: a scheme (0 classic, 1 high contrast, 2 dark, others taken modulo 3),
// the ten system colours (3 bytes each: red, green, blue, in SystemColours' order), then the
// caller's shade parameters: style, granularity, highlight, colouring and the tint (3 bytes).
#include <pathpicker/controls/shaded_button/ShadeFace.h>
#include <pathpicker/framework/Palette.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <initializer_list>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

// The roles held to the readability rule, in high contrast and on dark faces alike.
constexpr ColourRole kTextRoles[] = {ColourRole::Text, ColourRole::DisabledText, ColourRole::Link,
                                     ColourRole::LinkVisited, ColourRole::LinkHover};

Colour ReadColour(fuzz::FuzzInput& in)
{
    // Separate initialisers run from left to right. As arguments of one call the three reads could
    // happen in any order and mix up the channels.
    const std::uint8_t r = in.U8(), g = in.U8(), b = in.U8();
    return RgbColour(r, g, b);
}

void CheckHighContrast(const SystemColours& s)
{
    // The only colours a high-contrast text may take. The system may offer no readable one, so the
    // best ratio among them is the fallback the roles are measured against.
    const std::initializer_list<Colour> candidates = {s.text,      s.windowText, s.hotLight,
                                                      s.highlight, s.grayText,   s.highlightText};
    double best = 0;
    for (Colour c : candidates)
        best = std::max(best, ContrastRatio(c, s.face));
    RequireEqual(RoleColour(ColourRole::Face, ColourScheme::HighContrast, s), s.face,
                 "the face is the system's");
    for (ColourRole role : kTextRoles)
    {
        const Colour c = RoleColour(role, ColourScheme::HighContrast, s);
        Require(std::find(candidates.begin(), candidates.end(), c) != candidates.end(),
                "a high-contrast text is one of the system's text colours");
        const double ratio = ContrastRatio(c, s.face);
        // The exact comparison is sound because c is one of the candidates, so its ratio was
        // worked out above from the same two colours. If every candidate equals the face, all
        // ratios and best are the same and the check still passes.
        Require(ratio >= kReadableContrast || ratio == best,
                "readable, or the most readable the system has");
    }
}

void CheckDarkPalette(const SystemColours& s)
{
    // Default system colours serve as the reference: a dark role that gives the same colour for
    // these and for the input's does not depend on them.
    const SystemColours plain;
    for (ColourRole role : kTextRoles)
        RequireEqual(RoleColour(role, ColourScheme::Dark, s),
                     RoleColour(role, ColourScheme::Dark, plain),
                     "dark colours do not follow the system's");
}

// Compares channel by channel, not by overall brightness: one channel above the limit is enough to
// fail.
bool NoLighterThan(Colour c, int limit)
{
    return RedOf(c) <= limit && GreenOf(c) <= limit && BlueOf(c) <= limit;
}

void CheckParams(ColourScheme scheme, const SystemColours& s, const shade::ShadeParams& asked)
{
    const shade::ButtonColours colours = shade::FaceColoursFor(scheme, s);
    const shade::ShadeParams got = shade::ParamsFor(scheme, asked, colours);
    RequireEqual(got.nStyle, asked.nStyle, "style kept");
    RequireEqual(got.byGranularity, asked.byGranularity, "granularity kept");
    RequireEqual(got.byHighlight, asked.byHighlight, "highlight kept");
    // With a colouring of 0 the tint has no weight in the face, so high contrast can keep the
    // caller's tint below unchanged.
    RequireEqual(got.byColoring, scheme == ColourScheme::HighContrast ? 0 : asked.byColoring,
                 "colouring kept, none in high contrast");
    if (scheme != ColourScheme::Dark)
    {
        RequireEqual(got.crColor, asked.crColor, "tint kept outside dark mode");
        return;
    }
    // The smallest channel of the light end bounds all three channels of the tint, so one scale
    // factor can serve them all.
    const int limit =
        std::min({RedOf(colours.highlight), GreenOf(colours.highlight), BlueOf(colours.highlight)});
    Require(NoLighterThan(got.crColor, limit), "the dark tint is no lighter than the light end");
    // The largest channel decides the scaling. With a limit of 80 the tint 200, 100, 50 becomes
    // 80, 40, 20, each channel multiplied before it is divided. The division is reached only when
    // brightest is above the limit, so it is not by 0.
    const int brightest =
        std::max({RedOf(asked.crColor), GreenOf(asked.crColor), BlueOf(asked.crColor)});
    if (brightest <= limit)
        RequireEqual(got.crColor, asked.crColor, "a tint dark enough is kept");
    else
        for (auto channel : {&RedOf, &GreenOf, &BlueOf})
            RequireEqual(channel(got.crColor), channel(asked.crColor) * limit / brightest,
                         "each channel scaled alike: the hue kept");

    // Every entry of both faces keeps every dark text readable.
    shade::DibBlock face, hot;
    // Only the colour tables are read afterwards, so a 2 by 2 face and a random source that gives
    // 0 are enough.
    shade::MakeFaces(face, hot, 2, 2, got, colours, [] { return 0; });
    for (const shade::DibBlock* dib : {&face, &hot})
        for (int i = 0; i < 256; ++i)
        {
            // The table follows the 40-byte header with 4 bytes an entry, stored blue, green, red;
            // hence e[2] is the red.
            const std::uint8_t* e = dib->GetBlock() + 40 + 4 * i;
            const Colour c = RgbColour(e[2], e[1], e[0]);
            for (ColourRole role : kTextRoles)
                Require(ContrastRatio(RoleColour(role, ColourScheme::Dark, s), c) >=
                            kReadableContrast,
                        "dark text readable on every face colour");
        }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const auto scheme = static_cast<ColourScheme>(in.U8() % 3);
    SystemColours s;
    // The order of this list is the order of the colours in the input; changing it gives saved
    // inputs another meaning.
    for (Colour* c : {&s.face, &s.text, &s.grayText, &s.window, &s.windowText, &s.highlight,
                      &s.highlightText, &s.hotLight, &s.shadow, &s.light})
        *c = ReadColour(in);
    shade::ShadeParams asked;
    asked.nStyle = in.U8();
    asked.byGranularity = in.U8();
    asked.byHighlight = in.U8();
    asked.byColoring = in.U8();
    asked.crColor = ReadColour(in);

    // The small allowance at 21 takes up floating-point rounding. The swapped ratio below must
    // match exactly, without one.
    const double ratio = ContrastRatio(s.face, s.text);
    Require(ratio >= 1.0 && ratio <= 21.0 + 1e-9, "a contrast ratio lies between 1 and 21");
    Require(ratio == ContrastRatio(s.text, s.face), "contrast ignores the order");
    if (scheme == ColourScheme::HighContrast)
        CheckHighContrast(s);
    if (scheme == ColourScheme::Dark)
        CheckDarkPalette(s);
    CheckParams(scheme, s, asked);
    return 0;
}
