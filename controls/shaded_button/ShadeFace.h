#pragma once

#include <pathpicker/controls/shaded_button/DibBlock.h>
#include <pathpicker/framework/Palette.h>

#include <cstdint>
#include <functional>

namespace pathpicker::shade
{
enum ShadeStyle : unsigned
{
    ShadeNoise = 0,
    ShadeDiagonal = 1,
    ShadeHorizontal = 2,
    ShadeVertical = 3,
    ShadeHorizontalBump = 4,
    ShadeVerticalBump = 5,
    ShadeSoftBump = 6,
    ShadeHardBump = 7,
    ShadeMetal = 8,
};

// Integers 0 to 32767, as the C runtime's rand gives them where RAND_MAX is 32767.
using RandomSource = std::function<int()>;

struct ButtonColours
{
    Colour highlight = 0;
    Colour face = 0;
    Colour shadow = 0;
};

struct ShadeParams
{
    unsigned nStyle = ShadeNoise;
    std::uint8_t byGranularity = 0;
    std::uint8_t byHighlight = 0;
    std::uint8_t byColoring = 0;
    Colour crColor = 0;
};

// What a face is generated from in a scheme: the system's button colours (COLOR_BTNHIGHLIGHT,
// COLOR_BTNFACE, COLOR_BTNSHADOW) in the classic scheme and in high contrast, the palette's dark
// range in dark mode.
ButtonColours FaceColoursFor(ColourScheme scheme, const SystemColours& system);

// The caller's parameters as a scheme takes them. Classic: as asked. High contrast: untinted,
// the user's colours as they are. Dark: the tint darkened, its hue kept, until no channel is
// lighter than the face's light end, so that the faces stay in the range the palette's dark
// text is readable on.
ShadeParams ParamsFor(ColourScheme scheme, const ShadeParams& asked, const ButtonColours& colours);

// 32767 / (2 g), or 32767 when g is 0; a noise term is R / divisor - g.
int NoiseDivisor(std::uint8_t byGranularity);

// R / divisor for R from 0 to 32767 by a multiply and a shift: a division for
// every pixel would cost about as much as drawing the random value.
class GrainDivider
{
public:
    explicit GrainDivider(int nDivisor)
        : m_nMultiplier((std::uint64_t(1) << 32) / std::uint64_t(nDivisor) + 1)
    {
    }
    int operator()(int r) const
    {
        return int((std::uint64_t(std::uint32_t(r)) * m_nMultiplier) >> 32);
    }

private:
    std::uint64_t m_nMultiplier;
};
int Cube(int t);

// Shadow at level 0, face near 128, highlight at 255.
void WriteButtonGradient(DibBlock& face, const ButtonColours& colours);
// Writes every pixel of an 8-bit face with storage by the style's rule,
// drawing the random values in the style's order; anything else is left alone.
void WriteLevels(DibBlock& face, unsigned nStyle, std::uint8_t byGranularity,
                 const RandomSource& next);
// The normal face and its lighter copy for a window of width x height;
// returns the hot face's total byte count, 0 when it has no storage.
std::uint32_t MakeFaces(DibBlock& face, DibBlock& hotFace, int width, int height,
                        const ShadeParams& params, const ButtonColours& colours,
                        const RandomSource& next);
} // namespace pathpicker::shade
