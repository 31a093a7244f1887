/*
 * Checks how shaded button faces are made: a style writes one level per pixel into an 8-bit
 * DibBlock, and the colour table turns levels into colours. MakeFaces builds a normal and a hot
 * face that share their levels and differ only in the table, which is a gradient from shadow
 * through face to highlight, blended with the tint and then, for the hot face, lightened. The
 * grain comes from a random source, so the tests pass in fixed sequences and can state exact
 * levels and count draws. Expected rows are listed in stored order, bottom row first. The order of
 * the draws is part of the contract: another order would give other pixels.
 */
#include <pathpicker/controls/shaded_button/ShadeFace.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <tuple>
#include <vector>

namespace
{
using namespace pathpicker::shade;

using Rows = std::vector<std::vector<int>>; // stored order: the bottom row first

// Hands out the given values in turn, then `rest`; counts the draws.
class Sequence
{
public:
    // By default no values are listed and each draw gives 0, the lowest random value.
    explicit Sequence(std::vector<int> values = {}, int rest = 0)
        : m_values(std::move(values)), m_rest(rest)
    {
    }
    int Next()
    {
        // The counter keeps running after the listed values are used up, so Draws reports the real
        // number of calls.
        const std::size_t i = m_draws++;
        return i < m_values.size() ? m_values[i] : m_rest;
    }
    // The returned callable points back to this object, so the Sequence must outlive it and must
    // not be moved meanwhile. In return, the draws can still be counted after the generator has
    // run.
    RandomSource Source()
    {
        return [this] { return Next(); };
    }
    std::size_t Draws() const { return m_draws; }

private:
    std::vector<int> m_values;
    int m_rest;
    std::size_t m_draws = 0;
};

// The same pseudo-random numbers as a C runtime whose RAND_MAX is 32767.
class Lcg
{
public:
    explicit Lcg(unsigned seed) : m_state(seed) {}
    int Next()
    {
        // The unsigned state wraps modulo 2^32, which the generator relies on. Only bits 16 to 30
        // are handed out, giving 0 to 32767; seed 1 starts with 41 because 2745024 / 65536 is 41.
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }

private:
    unsigned m_state;
};

// Steps by GetRowBytes but copies only GetWidth bytes, so padding stays out of the comparison. One
// byte per pixel is assumed, so the face must be 8 bits deep.
Rows Levels(const DibBlock& face)
{
    Rows rows;
    for (int r = 0; r < face.GetHeight(); ++r)
    {
        const std::uint8_t* row = face.GetBits() + r * face.GetRowBytes();
        rows.emplace_back(row, row + face.GetWidth());
    }
    return rows;
}

// Takes the sequence by reference so that the caller can read its draw count afterwards.
Rows Generate(unsigned style, int w, int h, std::uint8_t g, Sequence& seq)
{
    DibBlock face;
    face.Create(w, h, 8);
    WriteLevels(face, style, g, seq.Source());
    return Levels(face);
}

// Red, green, blue of one colour-table entry.
std::vector<int> Rgb(const DibBlock& dib, int index)
{
    // The table stores blue first, so the bytes are picked in reverse to give red, green, blue.
    const std::uint8_t* p = dib.GetBlock() + 40 + 4 * index;
    return {p[2], p[1], p[0]};
}

// The values stand in the order highlight, face, shadow. Being greys, they give three equal
// channels, which keeps the worked numbers short.
const ButtonColours kClassicGrey{0xFFFFFF, 0xC0C0C0, 0x808080};

// The expected values are 32767 / (2 * g) rounded down, such as 32767 / 16 = 2047 for 8.
// Granularity 0 would divide by zero and has its own answer, 32767.
TEST(ShadeNoiseDivisor, FollowsTheGranularity)
{
    const struct
    {
        int g, want;
    } cases[] = {{0, 32767}, {1, 16383}, {8, 2047}, {255, 64}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.g);
        EXPECT_EQ(NoiseDivisor(std::uint8_t(c.g)), c.want);
    }
}

// Runs through the whole input range, 256 * 32768 pairs, because a shortcut for division can be
// off by one at just a few values. A plain comparison with FAIL stops at the first wrong one.
TEST(ShadeNoiseDivisor, FastDivisionIsExactForEveryRandomValueAndGranularity)
{
    for (int g = 0; g <= 255; ++g)
    {
        const int divisor = NoiseDivisor(std::uint8_t(g));
        const GrainDivider divide(divisor);
        for (int r = 0; r <= 32767; ++r)
            if (divide(r) != r / divisor)
                FAIL() << "g " << g << ", R " << r << ": got " << divide(r) << ", want "
                       << r / divisor;
    }
}

// The lower half mixes shadow and face in 128ths: entry 11 is (128 * 117 + 192 * 11) / 128 = 133.
// The upper half mixes face and highlight and reaches the pure highlight at 255: entry 178 is (192
// * 77 + 255 * 51) / 128 = 217.
TEST(ShadeGradient, RunsFromShadowThroughFaceToHighlight)
{
    DibBlock face;
    face.Create(1, 1, 8);
    WriteButtonGradient(face, kClassicGrey);
    const std::map<int, std::vector<int>> want = {
        {0, {128, 128, 128}},   {11, {133, 133, 133}},  {78, {167, 167, 167}},
        {128, {192, 192, 192}}, {178, {217, 217, 217}}, {255, {255, 255, 255}},
    };
    for (const auto& [entry, rgb] : want)
    {
        SCOPED_TRACE(entry);
        EXPECT_EQ(Rgb(face, entry), rgb);
    }
}

TEST(ShadeGradient, ChannelsAreMixedApartAndEntry128KeepsTheSecondValue)
{
    // Colours hold red in the lowest byte, so 0xFF0000 is the blue highlight and 0x0000FF the red
    // shadow. Entry 128 already belongs to the upper half: 255 * 127 / 128 gives green 253, and
    // 255 / 128 gives blue 1.
    DibBlock face;
    face.Create(1, 1, 8);
    // Red only in the shadow, green only in the face, blue only in the highlight.
    WriteButtonGradient(face, {0xFF0000, 0x00FF00, 0x0000FF});
    EXPECT_EQ(Rgb(face, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(Rgb(face, 64), (std::vector<int>{127, 127, 0}));
    EXPECT_EQ(Rgb(face, 128), (std::vector<int>{0, 253, 1})) << "(127 face + highlight) / 128";
    EXPECT_EQ(Rgb(face, 255), (std::vector<int>{0, 0, 255}));
}

// The noise term is the draw divided by the divisor, minus the granularity. With 8 - 8 = 0 the
// bare curve of the style is left, and the grain can't hide a wrong level.
TEST(ShadeFaces, DemoButtonWorkedExample)
{
    DibBlock face, hot;
    // 16376 / 2047 is 8: every noise term is 0.
    Sequence seq({}, 16376);
    const ShadeParams demo{ShadeHorizontalBump, 8, 20, 5, 0x00FF3737};
    const std::uint32_t total = MakeFaces(face, hot, 3, 8, demo, kClassicGrey, seq.Source());

    EXPECT_EQ(total, 40u + 1024u + 4u * 8u);
    // One draw for each of the 3 * 8 pixels; the hot face takes none of its own.
    EXPECT_EQ(seq.Draws(), 24u);
    // Indexed by stored row, so 11 is the dark bottom row and 178 the light top row.
    const std::vector<int> rowLevels = {11, 78, 113, 127, 128, 129, 143, 178};
    for (int r = 0; r < 8; ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(Levels(face)[r], std::vector<int>(3, rowLevels[r]));
    }
    EXPECT_EQ(Levels(hot), Levels(face));

    // The order of the two blends matters, and each rounds down. For blue in entry 0, the tint
    // gives (128 * 95 + 255 * 5) / 100 = 134, and the highlight then gives (134 * 80 + 255 * 20) /
    // 100 = 158.
    const struct
    {
        int entry;
        std::vector<int> normal, hotFace;
    } table[] = {
        {0, {124, 124, 134}, {150, 150, 158}},   {11, {129, 129, 139}, {154, 154, 162}},
        {78, {161, 161, 171}, {179, 179, 187}},  {128, {185, 185, 195}, {199, 199, 207}},
        {178, {208, 208, 218}, {217, 217, 225}}, {255, {245, 245, 255}, {247, 247, 255}},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.entry);
        EXPECT_EQ(Rgb(face, row.entry), row.normal);
        EXPECT_EQ(Rgb(hot, row.entry), row.hotFace);
    }
}

// Checks the two percentages apart, at 0 and at their upper end. A highlight of 200 must be
// limited to 100, or the hot entry 0 would run past 255.
TEST(ShadeFaces, ColouringAndHighlightPercentages)
{
    const struct
    {
        const char* label;
        std::uint8_t coloring, highlight;
        std::vector<int> wantFace0, wantHot0; // entry 0
        std::vector<int> wantFace255, wantHot255;
    } cases[] = {
        {"no colouring, no highlight: plain gradient, hot equals face",
         0,
         0,
         {128, 128, 128},
         {128, 128, 128},
         {255, 255, 255},
         {255, 255, 255}},
        {"full colouring: every entry the colour",
         100,
         0,
         {55, 55, 255},
         {55, 55, 255},
         {55, 55, 255},
         {55, 55, 255}},
        {"highlight above 100 acts as 100",
         0,
         200,
         {128, 128, 128},
         {255, 255, 255},
         {255, 255, 255},
         {255, 255, 255}},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   DibBlock face, hot;
                   Sequence seq;
                   MakeFaces(face, hot, 4, 4,
                             {ShadeDiagonal, 0, c.highlight, c.coloring, 0x00FF3737}, kClassicGrey,
                             seq.Source());
                   EXPECT_EQ(Rgb(face, 0), c.wantFace0);
                   EXPECT_EQ(Rgb(hot, 0), c.wantHot0);
                   EXPECT_EQ(Rgb(face, 255), c.wantFace255);
                   EXPECT_EQ(Rgb(hot, 255), c.wantHot255);
                   // Neither percentage may touch the pixels; both work on the colour table alone.
                   EXPECT_EQ(Levels(hot), Levels(face));
               });
}

// A window without width is no error: the face still gets its header and table, 40 + 1024 bytes,
// and no random number is drawn.
TEST(ShadeFaces, ZeroSizedWindowGivesAFaceWithoutPixels)
{
    DibBlock face, hot;
    Sequence seq;
    EXPECT_EQ(MakeFaces(face, hot, 0, 30, {ShadeSoftBump, 8, 20, 5, 0}, kClassicGrey, seq.Source()),
              1064u);
    EXPECT_EQ(seq.Draws(), 0u);
    EXPECT_EQ(hot.GetHeader().biSizeImage, 0u);
}

TEST(ShadeFaces, AFaceThatCannotBeHeldLeavesNeitherFaceDrawable)
{
    DibBlock face, hot;
    Sequence seq;
    // The first call succeeds and leaves two drawable faces, so the second must actively release
    // them. Leaving the old hot face in place would pair a stale picture with an empty normal one.
    MakeFaces(face, hot, 10, 10, {}, kClassicGrey, seq.Source());
    ASSERT_NE(hot.GetBlock(), nullptr);
    EXPECT_THROW(MakeFaces(face, hot, -10, 10, {}, kClassicGrey, seq.Source()), std::bad_alloc);
    EXPECT_EQ(face.GetBlock(), nullptr);
    EXPECT_EQ(hot.GetBlock(), nullptr);
    // The 100 draws all come from the first 10 x 10 call, so the refused one threw before it drew
    // a random number.
    EXPECT_EQ(seq.Draws(), 100u);
}

// In these two schemes the system's light, face and shadow colours must pass through unchanged,
// because the user's own system settings decide them.
TEST(ShadeScheme, ClassicAndHighContrastShadeFromTheSystemsButtonColours)
{
    pathpicker::SystemColours system;
    system.light = 0x00FFFFFF;
    system.face = 0x00C0C0C0;
    system.shadow = 0x00808080;
    const ShadeParams demo{ShadeHorizontalBump, 8, 20, 5, 0x00FF3737};
    for (pathpicker::ColourScheme scheme :
         {pathpicker::ColourScheme::Classic, pathpicker::ColourScheme::HighContrast})
    {
        SCOPED_TRACE(int(scheme));
        const ButtonColours colours = FaceColoursFor(scheme, system);
        EXPECT_EQ(colours.highlight, kClassicGrey.highlight);
        EXPECT_EQ(colours.face, kClassicGrey.face);
        EXPECT_EQ(colours.shadow, kClassicGrey.shadow);
    }
    // Classic keeps every parameter as asked; high contrast drops only the caller's tint.
    const auto fields = [](const ShadeParams& p) {
        return std::tuple{p.nStyle, p.byGranularity, p.byHighlight, p.byColoring, p.crColor};
    };
    EXPECT_EQ(fields(ParamsFor(pathpicker::ColourScheme::Classic, demo, kClassicGrey)),
              fields(demo));
    // High contrast sets the tint's percentage to 0 and keeps the tint colour itself, so the field
    // comparison expects crColor unchanged.
    ShadeParams untinted = demo;
    untinted.byColoring = 0;
    EXPECT_EQ(fields(ParamsFor(pathpicker::ColourScheme::HighContrast, demo, kClassicGrey)),
              fields(untinted));
}

// Every colour a dark face can show, normal or hot, in any style and with any tint, keeps the
// dark palette's text readable: the faces' lightest and darkest entries included.
TEST(ShadeScheme, DarkFacesKeepEveryDarkTextReadable)
{
    using pathpicker::ColourRole;
    using pathpicker::ColourScheme;
    // The whole colour table is measured and not just the levels that occur in a 6 x 6 face,
    // because another size or grain may use other entries. That makes 512 entries against five
    // text colours for each style and tint.
    const pathpicker::SystemColours system;
    const ButtonColours colours = FaceColoursFor(ColourScheme::Dark, system);
    const struct
    {
        const char* label;
        std::uint8_t coloring;
        pathpicker::Colour tint;
    } tints[] = {
        {"the demo's faint blue", 5, 0x00FF3737},
        {"all white", 100, 0x00FFFFFF},
        {"half yellow", 50, 0x0000FFFF},
        {"a tint already dark", 100, 0x00200010},
    };
    const ColourRole texts[] = {ColourRole::Text, ColourRole::DisabledText, ColourRole::Link,
                                ColourRole::LinkVisited, ColourRole::LinkHover};
    ForEachRow(tints,
               [&](const auto& t)
               {
                   for (unsigned style = ShadeNoise; style <= ShadeMetal; ++style)
                   {
                       DibBlock face, hot;
                       Sequence seq;
                       // A highlight of 100 percent is the strongest lightening, which brings the
                       // hot face as close to light text as it can get.
                       const ShadeParams asked{style, 8, 100, t.coloring, t.tint};
                       MakeFaces(face, hot, 6, 6, ParamsFor(ColourScheme::Dark, asked, colours),
                                 colours, seq.Source());
                       // 21 is the highest contrast ratio there is, that of black and white, so it
                       // is a neutral start for a minimum.
                       double least = 21;
                       for (const DibBlock* dib : {&face, &hot})
                           for (int entry = 0; entry < 256; ++entry)
                           {
                               const std::vector<int> rgb = Rgb(*dib, entry);
                               const auto c =
                                   pathpicker::RgbColour(std::uint8_t(rgb[0]), std::uint8_t(rgb[1]),
                                                         std::uint8_t(rgb[2]));
                               for (ColourRole role : texts)
                                   least = std::min(
                                       least, pathpicker::ContrastRatio(
                                                  RoleColour(role, ColourScheme::Dark, system), c));
                           }
                       EXPECT_GE(least, pathpicker::kReadableContrast) << "style " << style;
                   }
               });
}

// A tint brighter than the light end is scaled down as a whole, so its channels keep their
// proportions. For the demo's blue the largest channel, 255, becomes the light end's value and 55
// becomes 55 * light / 255. Cutting each channel off separately would change the hue.
TEST(ShadeScheme, DarkTintKeepsItsHueBelowTheLightEnd)
{
    const ButtonColours colours =
        FaceColoursFor(pathpicker::ColourScheme::Dark, pathpicker::SystemColours{});
    const pathpicker::Colour light = colours.highlight;
    const Row<pathpicker::Colour, pathpicker::Colour> cases[] = {
        {"the demo's blue: scaled till its blue is the light end's", 0x00FF3737,
         pathpicker::RgbColour(std::uint8_t(55 * pathpicker::RedOf(light) / 255),
                               std::uint8_t(55 * pathpicker::RedOf(light) / 255),
                               pathpicker::RedOf(light))},
        {"white becomes the light end", 0x00FFFFFF, light},
        {"black stays black", 0x00000000, 0x00000000},
        {"a colour already dark enough stays", 0x00200010, 0x00200010},
    };
    ExpectRows(cases,
               [](pathpicker::Colour tint)
               {
                   const ButtonColours dark = FaceColoursFor(pathpicker::ColourScheme::Dark, {});
                   return ParamsFor(pathpicker::ColourScheme::Dark,
                                    {ShadeHorizontalBump, 8, 20, 5, tint}, dark)
                       .crColor;
               });
}

// Granularity 0 and random values 0: every noise term is 0, the exact curves show.
TEST(ShadeLevels, ExactCurvesOnAFourByFourFace)
{
    // The rows start at the bottom, so the diagonal's 222 is the top left pixel. Its levels are
    // sums of two parts, each rounded down: 158 is 127 from the column plus 31 from the row, where
    // one division of 255 * 5 by 8 would give 159.
    const Row<unsigned, Rows> cases[] = {
        {"noise", ShadeNoise, Rows(4, std::vector<int>(4, 128))},
        {"diagonal: bright top-left, dark bottom-right",
         ShadeDiagonal,
         {{127, 95, 63, 31}, {158, 126, 94, 62}, {190, 158, 126, 94}, {222, 190, 158, 126}}},
        {"horizontal",
         ShadeHorizontal,
         {{0, 0, 0, 0}, {63, 63, 63, 63}, {127, 127, 127, 127}, {191, 191, 191, 191}}},
        {"vertical", ShadeVertical, Rows(4, {255, 191, 127, 63})},
        {"horizontal bump",
         ShadeHorizontalBump,
         {{3, 3, 3, 3}, {112, 112, 112, 112}, {128, 128, 128, 128}, {144, 144, 144, 144}}},
        {"vertical bump: the leftmost column wraps from 256 to 0", ShadeVerticalBump,
         Rows(4, {0, 144, 128, 112})},
        {"soft bump: clamped to 0 and 255",
         ShadeSoftBump,
         {{131, 19, 3, 0}, {240, 128, 112, 96}, {255, 144, 128, 112}, {255, 160, 144, 128}}},
        {"hard bump without bands on a narrow face",
         ShadeHardBump,
         {{3, 3, 3, 3}, {112, 112, 112, 112}, {128, 128, 128, 128}, {144, 144, 144, 144}}},
        {"metal without streaks: the darker diagonal",
         ShadeMetal,
         {{107, 80, 53, 26}, {133, 106, 79, 52}, {160, 133, 106, 79}, {187, 160, 133, 106}}},
    };
    ExpectRows(cases,
               [](unsigned style)
               {
                   Sequence seq;
                   return Generate(style, 4, 4, 0, seq);
               });
}

// Every style with grain: the C runtime's sequence from seed 1, a granularity
// other than 0 so that each term that depends on it shows, and sizes that
// reach every branch (the hard bump's bands are two pixels wide at 13 x 5; the
// metal's streaks cover the face). Expected levels worked out by hand from the
// formulas; the hot face carries the same levels.
TEST(ShadeLevels, EveryStyleWithGrainAndGranularity)
{
    // To follow the first row: seed 1 gives 41 and then 18467. For noise with granularity 3 the
    // divisor is 32767 / 6 = 5461, so the terms are 0 - 3 and 3 - 3, and the base of 128 gives 125
    // and 128. Drawing the same numbers in another order would change the table.
    const struct
    {
        unsigned style;
        int w, h, g;
        Rows want;
    } cases[] = {
        {ShadeNoise,
         5,
         3,
         3,
         {{125, 128, 126, 129, 128}, {127, 127, 130, 129, 129}, {126, 130, 129, 128, 126}}},
        {ShadeDiagonal,
         7,
         4,
         20,
         {{107, 113, 83, 93, 68, 49, 29},
          {168, 149, 131, 93, 105, 84, 61},
          {172, 144, 132, 128, 103, 89, 107},
          {204, 175, 156, 141, 140, 131, 117}}},
        {ShadeHorizontal,
         5,
         3,
         30,
         {{0, 33, 11, 48, 35}, {93, 86, 118, 114, 109}, {140, 181, 172, 160, 148}}},
        {ShadeVertical,
         7,
         4,
         12,
         {{231, 212, 184, 149, 101, 89, 33},
          {244, 209, 182, 144, 107, 76, 42},
          {235, 206, 169, 139, 102, 68, 45},
          {250, 219, 185, 132, 102, 66, 46}}},
        {ShadeHorizontalBump,
         5,
         4,
         40,
         {{3, 48, 18, 67, 49},
          {115, 105, 148, 142, 136},
          {101, 156, 144, 129, 112},
          {100, 106, 128, 110, 112}}},
        {ShadeVerticalBump,
         7,
         3,
         40,
         {{176, 182, 122, 147, 144, 83, 69},
          {221, 164, 165, 101, 129, 89, 71},
          {191, 156, 159, 156, 112, 111, 137}}},
        {ShadeSoftBump,
         5,
         4,
         40,
         {{90, 66, 18, 67, 46},
          {203, 123, 149, 142, 119},
          {188, 174, 144, 129, 95},
          {176, 124, 128, 110, 95}}},
        {ShadeHardBump,
         13,
         5,
         20,
         {{251, 36, 20, 58, 53, 55, 46, 57, 43, 61, 27, 55, 101},
          {244, 155, 94, 89, 114, 100, 99, 124, 94, 84, 88, 160, 84},
          {254, 181, 125, 118, 120, 133, 108, 129, 110, 117, 156, 133, 100},
          {242, 163, 134, 128, 163, 136, 99, 141, 129, 145, 103, 135, 96},
          {234, 151, 150, 150, 132, 128, 161, 133, 151, 137, 152, 112, 78}}},
        {ShadeMetal,
         7,
         4,
         20,
         {{96, 137, 98, 126, 60, 39, 44},
          {170, 130, 134, 124, 92, 91, 66},
          {149, 154, 170, 142, 146, 96, 105},
          {189, 177, 143, 157, 138, 129, 116}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", g " << c.g);
        // Each case starts again from seed 1, so a case can be added or moved without changing the
        // levels of the others.
        Lcg lcg(1);
        DibBlock face, hot;
        MakeFaces(face, hot, c.w, c.h, {c.style, std::uint8_t(c.g), 20, 5, 0x00FF3737},
                  kClassicGrey, [&] { return lcg.Next(); });
        EXPECT_EQ(Levels(face), c.want);
        EXPECT_EQ(Levels(hot), c.want);
    }
}

// With divisor 2047 the extremes are 0 - 8 = -8 and 16 - 8 = 8, which puts the noise between 120
// and 136.
TEST(ShadeLevels, GranularityEightKeepsNoiseWithinEightLevels)
{
    // 0 and 32767 are the extreme draws: terms -8 and +8.
    Sequence seq({0, 32767, 0, 32767});
    EXPECT_EQ(Generate(ShadeNoise, 2, 2, 8, seq), (Rows{{120, 136}, {120, 136}}));

    // The horizontal ramp is shortened to 239 = 255 - 2 * 8 and raised by 8, leaving room for
    // noise of 8 either way inside 0 to 255. Row 1 gives 239 / 4 + 8 = 67.
    Sequence even({}, 16376);
    EXPECT_EQ(Generate(ShadeHorizontal, 1, 4, 8, even), (Rows{{8}, {67}, {127}, {187}}))
        << "(239 r) / 4 + 8, from 8 up";
}

// An unknown style falls back to noise instead of leaving the face unwritten. 0xFFFFFFFF is what
// -1 becomes as an unsigned value.
TEST(ShadeLevels, StyleValuesOutsideOneToEightGiveNoise)
{
    for (const unsigned style : {9u, 100u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(style);
        // Two generators with the same seed, since a shared one would give the second face
        // different numbers.
        Lcg a(7), b(7);
        DibBlock noise, other;
        noise.Create(5, 3, 8);
        other.Create(5, 3, 8);
        WriteLevels(noise, ShadeNoise, 8, [&] { return a.Next(); });
        WriteLevels(other, style, 8, [&] { return b.Next(); });
        EXPECT_EQ(Levels(other), Levels(noise));
    }
}

// One draw of 32767 among zeros adds 1 (granularity 0) to the pixel that took it.
TEST(ShadeLevels, EachRandomValueGoesToItsPixelInTheStylesOrder)
{
    // In row order, draw d belongs to x = d % 4 and stored row d / 4, so draw 5 lands on (1, 1).
    // In column order it is x = d / 3 and row d % 3, so draw 5 lands on (1, 2). Unequal width and
    // height keep the two apart.
    constexpr int W = 4, H = 3, P = W * H;
    const struct
    {
        const char* label;
        unsigned style;
        int draw;
        int wantX, wantR;
        std::size_t wantDraws;
    } cases[] = {
        {"noise: row order", ShadeNoise, 5, 1, 1, P},
        {"diagonal: row order", ShadeDiagonal, 6, 2, 1, P},
        {"horizontal: row order", ShadeHorizontal, 3, 3, 0, P},
        {"vertical: column order", ShadeVertical, 5, 1, 2, P},
        {"horizontal bump: row order", ShadeHorizontalBump, 9, 1, 2, P},
        {"vertical bump: column order", ShadeVerticalBump, 7, 2, 1, P},
        {"soft bump: row order", ShadeSoftBump, 10, 2, 2, P},
        {"hard bump, first pass", ShadeHardBump, 5, 1, 1, 2 * P},
        {"hard bump, second pass", ShadeHardBump, P + 6, 2, 1, 2 * P},
        {"metal: grain after 800 streak values", ShadeMetal, 800 + 7, 3, 1, 800 + P},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   Sequence zeros;
                   const Rows base = Generate(c.style, W, H, 0, zeros);
                   // The hard bump draws twice per pixel, and metal takes 800 numbers before its
                   // grain, so a change in either count would shift what later pixels receive.
                   EXPECT_EQ(zeros.Draws(), c.wantDraws);

                   // The list holds zeros up to the chosen draw and 32767 at its end; later draws
                   // fall back to 0, so exactly one pixel can change.
                   std::vector<int> values(std::size_t(c.draw) + 1, 0);
                   values.back() = 32767;
                   Sequence one(values);
                   Rows want = base;
                   // A level is stored in one byte, so the expected sum is taken modulo 256. The
                   // hard bump expects 1 more from either pass, which means that the noise of both
                   // stays in the final level.
                   want[c.wantR][c.wantX] = (want[c.wantR][c.wantX] + 1) % 256;
                   EXPECT_EQ(Generate(c.style, W, H, 0, one), want);
               });
}

// The four listed values come out as 10, 10, 8 and 40 after division by their steps. The expected
// streak is centred on (10, 10), goes three pixels further each way and adds 40 to its levels.
TEST(ShadeLevels, MetalStreakRunsFromLowerLeftToUpperRight)
{
    // 20 x 20: positions step 1638, streak level step 819.
    Sequence streak({10 * 1638, 10 * 1638, 8 * 1638, 40 * 819});
    // Draws only zeros, so subtracting this face removes the plain metal curve and leaves the
    // streak alone.
    Sequence none;
    const Rows with = Generate(ShadeMetal, 20, 20, 0, streak);
    const Rows without = Generate(ShadeMetal, 20, 20, 0, none);
    std::map<std::pair<int, int>, int> diff; // (x, y from the top) -> added level
    for (int r = 0; r < 20; ++r)
        for (int x = 0; x < 20; ++x)
            if (with[r][x] != without[r][x])
                diff[{x, 19 - r}] = with[r][x] - without[r][x];
    const std::map<std::pair<int, int>, int> want = {
        {{10, 10}, 40}, {{9, 11}, 40}, {{8, 12}, 40}, {{7, 13}, 40},
        {{11, 9}, 40},  {{12, 8}, 40}, {{13, 7}, 40},
    };
    EXPECT_EQ(diff, want);
}

// Where the hard bump's bands reach on one row: pixels that differ from the
// plain curve (128 on the middle row of a 9-row face, granularity 0).
struct Bands
{
    // Counted in pixels inwards from each edge. The defaulted comparison lets a test check both
    // sides at once.
    int left = 0, right = 0;
    bool operator==(const Bands&) const = default;
};

Bands BandsOnRow(const Rows& rows, int r, int curve)
{
    Bands b;
    const std::vector<int>& row = rows[r];
    const int w = int(row.size());
    // Counts until the first pixel that equals the plain curve. The result is right only without
    // grain, and a band pixel that happened to match the curve would end the count early. The
    // width check stops the loop on a row that differs throughout.
    while (b.left < w && row[b.left] != curve)
        ++b.left;
    while (b.right < w && row[w - 1 - b.right] != curve)
        ++b.right;
    return b;
}

TEST(ShadeLevels, HardBumpBandsAreWidestAtTheMiddleRow)
{
    // The left widths follow width / 6, rounded down, up to 16: 60 gives 10, while 100 and 400
    // both give 16. Below 6 pixels there is no band. The right band shows one pixel fewer in the
    // cases that have one.
    const struct
    {
        int width;
        Bands middle;
    } cases[] = {{5, {0, 0}}, {6, {1, 0}}, {60, {10, 9}}, {100, {16, 15}}, {400, {16, 15}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        Sequence seq;
        const Rows rows = Generate(ShadeHardBump, c.width, 9, 0, seq);
        EXPECT_EQ(BandsOnRow(rows, 4, 128), c.middle);
        // A band of one pixel leaves little room to narrow, so the shape is checked on the wider
        // faces only.
        if (c.middle.left > 1)
        {
            EXPECT_EQ(rows[4].front(), 255) << "bright band starts at full light";
            // Stored row 8 is the top row. Its plain level is read from the middle column, which
            // lies between the two bands.
            const Bands top = BandsOnRow(rows, 8, rows[8][c.width / 2]);
            EXPECT_LT(top.left, c.middle.left) << "bands narrow towards the top";
        }
    }
}

// The single row is stored row 0, whose plain level is 3 at granularity 0. Being bottom, top and
// middle at once, it must get the same widths as the middle row of a taller face, 10 and 9 for 60
// pixels.
TEST(ShadeLevels, HardBumpOnAOneRowFaceUsesTheFullBandWidth)
{
    Sequence seq;
    const Rows rows = Generate(ShadeHardBump, 60, 1, 0, seq);
    EXPECT_EQ(BandsOnRow(rows, 0, 3), (Bands{10, 9}));
}

// Generation must stay inside the pixel rows whatever the size, granularity and
// random values; padding bytes keep what they held.
TEST(ShadeLevels, NeverWritesOutsideTheImage)
{
    // The sizes include empty faces, single rows and columns, and widths with and without padding:
    // 97 pixels take 100 bytes a row, while 36 leave no spare byte.
    const struct
    {
        int w, h;
    } sizes[] = {{0, 0}, {0, 5}, {5, 0},  {1, 1},  {1, 7},  {7, 1},
                 {2, 2}, {6, 1}, {13, 3}, {35, 2}, {36, 9}, {97, 4}};
    // Large values matter because the room left for a curve shrinks with the granularity: 255 - 2
    // * g is 239 at 8 but already -1 at 128, so a ramp may run backwards.
    const int granularities[] = {0, 8, 107, 108, 128, 255};
    // The constant fills hold each noise term at its lowest or highest value, which pushes levels
    // further than mixed numbers would.
    const int fills[] = {-1, 0, 32767}; // -1: pseudo-random
    for (unsigned style = 0; style <= 9; ++style)
        for (const auto& s : sizes)
            for (const int g : granularities)
                for (const int fill : fills)
                {
                    SCOPED_TRACE(testing::Message() << "style " << style << ", " << s.w << " x "
                                                    << s.h << ", g " << g << ", fill " << fill);
                    DibBlock face;
                    face.Create(s.w, s.h, 8);
                    face.FillPixels(0xEE);
                    Lcg lcg(unsigned(g + style));
                    WriteLevels(face, style, std::uint8_t(g),
                                [&] { return fill < 0 ? lcg.Next() : fill; });
                    // Metal is the exception to the rule above: its padding is expected to be 0
                    // and not the old fill, so here the padding is written too.
                    const std::uint8_t padding = style == ShadeMetal ? 0 : 0xEE;
                    for (int r = 0; r < s.h; ++r)
                        for (int x = s.w; x < face.GetRowBytes(); ++x)
                            ASSERT_EQ(face.GetBits()[r * face.GetRowBytes() + x], padding)
                                << "row " << r << " byte " << x;
                }
}

// Both refusals must come before the first draw, so a shared random source is not advanced for a
// face that gets no levels.
TEST(ShadeLevels, WritesNothingIntoAFaceWithoutStorageOrOfAnotherDepth)
{
    Sequence seq;
    DibBlock empty;
    WriteLevels(empty, ShadeMetal, 8, seq.Source());
    EXPECT_EQ(seq.Draws(), 0u);

    // A 24-bit face has storage but no colour table, so levels would be taken for colour bytes.
    DibBlock rgb;
    rgb.Create(4, 4, 24);
    rgb.FillPixels(0x11);
    WriteLevels(rgb, ShadeHorizontal, 8, seq.Source());
    EXPECT_EQ(seq.Draws(), 0u);
    EXPECT_EQ(rgb.GetBits()[0], 0x11);
}
} // namespace
