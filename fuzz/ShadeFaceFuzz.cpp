// Face generation for faces a few hundred pixels square or long and thin of any length, any
// style, granularity, percentages and colours, and any random values. The faces are compared with
// the levels and colour tables worked out step by step from the rules of each style. Input: width,
// height (2 bytes each), style, granularity, highlight, colouring, tint, the three system colours,
// then random values.
#include <pathpicker/controls/shaded_button/ShadeFace.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/RandomTape.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

constexpr int kLargestSide = 400;
// Equal to 400 x 400. A face of 65535 x 2 has 131070 pixels and keeps its size; 65535 x 3 has
// 196605 and is cut to 172 x 3 by the remainders.
constexpr std::size_t kMostPixels = 160000;

// An S-shaped curve, flat around 0 and steep at the ends: 127 gives 125, -127 gives -125 and 128
// gives 128. The division truncates towards zero.
int Cube(int t)
{
    return t * t * t / 16384;
}

// The face as levels, rows from the bottom, each level's low byte stored.
class ModelFace
{
public:
    // The divisor turns a random value into grain of about 0 to 2 x granularity: for 10 it is
    // 1638, and 32767 / 1638 is 20. Granularity 0 has its own divisor, as the formula would divide
    // by 0. The tape is held by reference and must outlive the model.
    ModelFace(int width, int height, int granularity, fuzz::RandomTape& random)
        : m_nWidth(width), m_nHeight(height), m_nG(granularity),
          m_nDivisor(granularity == 0 ? 32767 : 32767 / (2 * granularity)), m_random(random),
          m_levels(std::size_t(width) * std::size_t(height), 0)
    {
    }

    int W() const { return m_nWidth; }
    int H() const { return m_nHeight; }
    int G() const { return m_nG; }
    std::uint8_t& At(int x, int r) { return m_levels[std::size_t(r) * m_nWidth + x]; }
    int Grain() { return m_random.Next() / m_nDivisor; }
    // Centres the grain on 0: granularity 10 gives -10 to 10. With granularity 0 it is 0, except
    // that a random value of 32767 gives 1.
    int Noise() { return Grain() - m_nG; }
    int Draw() { return m_random.Next(); }

    // The order of the loops is part of the rules, since each pixel takes the next random value.
    // On a face 3 wide and 2 high the second value goes to column 1 of row 0 here, but to row 1 of
    // column 0 in ColumnOrder.
    template <typename Level> void RowOrder(Level level)
    {
        for (int r = 0; r < m_nHeight; ++r)
            for (int x = 0; x < m_nWidth; ++x)
                At(x, r) = std::uint8_t(level(x, r) + Noise());
    }
    template <typename Level> void ColumnOrder(Level level)
    {
        for (int x = 0; x < m_nWidth; ++x)
            for (int r = 0; r < m_nHeight; ++r)
                At(x, r) = std::uint8_t(level(x, r) + Noise());
    }
    // Top row counted from 0, as SetPixelValue takes it; skips what is outside.
    void SetFromTop(int x, int y, int level)
    {
        if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
            At(x, m_nHeight - y - 1) = std::uint8_t(level);
    }

private:
    int m_nWidth;
    int m_nHeight;
    int m_nG;
    int m_nDivisor;
    fuzz::RandomTape& m_random;
    std::vector<std::uint8_t> m_levels;
};

// Two passes over the face: a vertical bump, then side edges that bow inwards. Each pass draws one
// value a pixel, so the middle gets noise twice, and the second pass must read the levels the
// first one left.
void HardBumpModel(ModelFace& f)
{
    const int W = f.W(), H = f.H(), g = f.G();
    f.RowOrder([&](int, int r) { return Cube(255 * r / H - 127) * (64 - g) / 64 + 128; });
    // m is the greatest width of an edge. Below a width of 6 it is 0; T is then hW, neither edge
    // test below can hold, and the divisions by m are not reached.
    const int m = std::min(W / 6, 16), hW = W / 2, hH = H / 2;
    const std::int64_t Q = std::int64_t(H) * H / 4; // beyond 32 bits from 46341 rows on
    for (int r = 0; r < H; ++r)
    {
        // The edge starts T columns from the middle. For 120 x 100, m is 16 and Q is 2500: row 0
        // gives T = 60 and no edge, row 50 gives T = 44, so columns 0 to 15 and 105 to 119 are
        // edge.
        const int T = int(m * std::int64_t(r - hH) * (r - hH) / Q) - m + hW;
        for (int x = 0; x < W; ++x)
        {
            const int d = x - hW;
            int level = f.At(x, r);
            if (d > T)
                level = 128 * (W - x) / m + g;
            else if (T + d < 0)
                level = (255 - g) - 128 * x / m;
            f.At(x, r) = std::uint8_t(level + f.Noise());
        }
    }
}

// Draws streaks on a face of zeros, later ones over earlier ones, then adds a slope and grain to
// every pixel.
void MetalModel(ModelFace& f)
{
    const int W = f.W(), H = f.H(), g = f.G();
    const int s = std::min(W, H);
    for (int i = 0; i < 200; ++i)
    {
        // The four draws of a streak come in this fixed order. The truncated divisor can put the
        // start outside: for W = 400 it is 81, and 32767 / 81 is 404. SetFromTop skips such
        // pixels.
        const int x0 = f.Draw() / (32767 / W);
        const int y0 = f.Draw() / (32767 / H);
        const int length = f.Draw() / (32767 / s);
        const int c = f.Draw() / 819;
        for (int k = 0; k < length / 2; ++k)
        {
            // The bounds are uneven: the arm going down and left stops short of column 0, the arm
            // going up and right short of the top row.
            if (x0 - k > 0 && y0 + k < H)
                f.SetFromTop(x0 - k, y0 + k, c);
            if (x0 + k < W && y0 - k > 0)
                f.SetFromTop(x0 + k, y0 - k, c);
        }
    }
    // The 40 leaves room for the brightest streak (32767 / 819) and 2 x g for the grain, which is
    // added here without being centred. For g = 10, D is 97, and 40 + 97 + 96 + 20 stays at 253.
    const int D = (255 - 2 * g - 40) / 2;
    for (int r = 0; r < H; ++r)
        for (int x = 0; x < W; ++x)
            f.At(x, r) = std::uint8_t(f.At(x, r) + D * (W - x) / W + D * r / H + f.Grain());
}

void ModelLevels(ModelFace& f, unsigned style)
{
    const int W = f.W(), H = f.H(), g = f.G();
    // Scaling by 128 - g leaves room for the noise: for g = 28 the curve's 125 becomes 97, the
    // level 225, and the noise takes it to 253 at most.
    const auto bump = [g](int t) { return Cube(t) * (128 - g) / 128 + 128; };
    switch (style)
    {
    case 1:
    {
        const int D = (255 - 2 * g) / 2;
        return f.RowOrder([&](int x, int r) { return D * (W - x) / W + D * r / H + g; });
    }
    case 2:
        return f.RowOrder([&](int, int r) { return (255 - 2 * g) * r / H + g; });
    case 3:
        return f.ColumnOrder([&](int x, int) { return (255 - 2 * g) * (W - x) / W + g; });
    case 4:
        return f.RowOrder([&](int, int r) { return bump(255 * r / H - 127); });
    case 5:
        return f.ColumnOrder([&](int x, int) { return bump(255 * (W - x) / W - 127); });
    case 6:
        return f.RowOrder(
            [&](int x, int r)
            {
                // Two curves added can leave the byte range, for instance 128 + 125 + 128 = 381
                // with g = 0, so this style is clamped. The order of the clamps matters when g is
                // above 127: for g = 200 the level is raised to 200, then cut to 55.
                const int tx = 255 * (W - x) / W - 127, ty = 255 * r / H - 127;
                int v = (Cube(tx) + Cube(ty)) * (128 - g) / 128 + 128;
                if (v < g)
                    v = g;
                if (v > 255 - g)
                    v = 255 - g;
                return v;
            });
    case 7:
        return HardBumpModel(f);
    case 8:
        return MetalModel(f);
    default:
        return f.RowOrder([](int, int) { return 128; });
    }
}

// The sizes whose picture the rules leave open: a one-row hard bump (its bow divides by
// H x H / 4) and metal outside sizes 1 to 32767 (its streaks divide 32767 by the sizes).
bool PictureIsFixed(unsigned style, int width, int height)
{
    if (style == 7)
        return height != 1;
    if (style == 8)
        return width > 0 && height > 0 && width <= 32767 && height <= 32767;
    return true;
}

// The hard bump passes over the face twice; metal makes four draws for each of its 200 streaks,
// then one a pixel.
std::size_t RandomValuesUsed(unsigned style, int width, int height)
{
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (style == 7)
        return 2 * pixels;
    if (style == 8)
        return 800 + pixels;
    return pixels;
}

// The mask also drops the top byte, which the input may set since colours are read here as whole
// 32-bit values.
int ChannelOf(Colour c, int shift)
{
    return int((c >> shift) & 0xFF);
}

// Percentages come as bytes up to 255, so they are capped; otherwise the weight of from would go
// negative. Blend(100, 200, 30) is (7000 + 6000) / 100 = 130.
int Blend(int from, int to, int percent)
{
    const int p = std::min(percent, 100);
    return (from * (100 - p) + to * p) / 100;
}

// Entry i of the face's table, channel by its shift in a COLORREF, before the hot face's lift.
int FaceEntry(const shade::ButtonColours& colours, const shade::ShadeParams& params, int i,
              int shift)
{
    const int shadow = ChannelOf(colours.shadow, shift), face = ChannelOf(colours.face, shift);
    const int light = ChannelOf(colours.highlight, shift);
    // Entry 0 is the shadow exactly and entry 255, where j is 128, the highlight exactly. With
    // shadow 0 and face 128, entry 64 is 128 x 64 / 128 = 64.
    const int j = i - 127;
    const int gradient =
        i < 128 ? (shadow * (128 - i) + face * i) / 128 : (face * (128 - j) + light * j) / 128;
    return Blend(gradient, ChannelOf(params.crColor, shift), params.byColoring);
}

void CheckTables(const shade::DibBlock& face, const shade::DibBlock& hot,
                 const shade::ButtonColours& colours, const shade::ShadeParams& params)
{
    // RGBQUAD order: blue, green, red; COLORREF shifts of those channels.
    constexpr int kShifts[3] = {16, 8, 0};
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
        {
            const int expected = FaceEntry(colours, params, i, kShifts[c]);
            const std::string entry =
                "entry " + std::to_string(i) + " channel " + std::to_string(c);
            RequireEqual(face.GetBlock()[40 + 4 * i + c], expected, "face table " + entry);
            // The lift starts from the entry already tinted, so the tint comes first and the
            // highlight second.
            RequireEqual(
                hot.GetBlock()[40 + 4 * i + c],
                Blend(expected, ChannelOf(colours.highlight, kShifts[c]), params.byHighlight),
                "hot face table " + entry);
        }
}

void CheckLevels(const shade::DibBlock& face, ModelFace& model)
{
    const std::uint8_t* bits = face.GetBits();
    for (int r = 0; r < model.H(); ++r)
        for (int x = 0; x < model.W(); ++x)
        {
            // Rows of a DIB are padded to 4 bytes, so a width of 5 takes 8 bytes a row, while the
            // model's rows are packed. The padding is not compared.
            const std::uint8_t got = bits[std::size_t(r) * std::size_t(face.GetRowBytes()) + x];
            // Tested first so that the message is built only for a pixel that differs, not for
            // every one.
            if (got != model.At(x, r))
                RequireEqual(got, model.At(x, r),
                             "level at column " + std::to_string(x) + ", row " + std::to_string(r) +
                                 " from the bottom");
        }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    int width = in.U16();
    int height = in.U16();
    // Long thin faces keep any length a window can have; the rest stay a few hundred square,
    // so that one input takes milliseconds.
    if (std::size_t(width) * std::size_t(height) > kMostPixels)
    {
        width %= kLargestSide + 1;
        height %= kLargestSide + 1;
    }
    shade::ShadeParams params;
    // Most inputs get a style from 0 to 9, which covers the eight styles and the values on either
    // side; the rest try any 32-bit value.
    params.nStyle = in.U8() < 0xF0 ? in.U8() % 10 : in.U32();
    params.byGranularity = in.U8();
    params.byHighlight = in.U8();
    params.byColoring = in.U8();
    params.crColor = in.U32();
    shade::ButtonColours colours;
    colours.highlight = in.U32();
    colours.face = in.U32();
    colours.shadow = in.U32();
    // Built last, because its constructor takes all the input that remains.
    fuzz::RandomTape random(in);

    shade::DibBlock face, hot;
    const std::uint32_t result = shade::MakeFaces(face, hot, width, height, params, colours,
                                                  [&random] { return random.Next(); });
    const unsigned style = params.nStyle >= 1 && params.nStyle <= 8 ? params.nStyle : 0;
    // Taken before Rewind, which sets the count back to 0.
    const std::size_t used = random.Drawn();

    Require(face.GetBlock() && hot.GetBlock(), "both faces are held");
    RequireEqual(result, hot.GetTotalBytes(), "result is the hot face's byte count");
    RequireEqual(face.GetWidth(), width, "face width");
    RequireEqual(face.GetHeight(), height, "face height");
    RequireEqual(face.GetHeader().biBitCount, 8, "face depth");
    Require(std::memcmp(&face.GetHeader(), &hot.GetHeader(), 40) == 0,
            "hot face has the face's shape");
    Require(std::memcmp(face.GetBits(), hot.GetBits(), face.GetHeader().biSizeImage) == 0,
            "hot face has the face's levels");
    // The tables do not depend on the picture, so they are checked even for sizes where the levels
    // are left open.
    CheckTables(face, hot, colours, params);
    if (!PictureIsFixed(style, width, height))
        return 0;
    // The model replays the tape pixel by pixel, so a different number of draws is reported here
    // first, before it shows up as wrong levels.
    RequireEqual(std::int64_t(used), std::int64_t(RandomValuesUsed(style, width, height)),
                 "random values drawn");
    random.Rewind();
    ModelFace model(width, height, params.byGranularity, random);
    ModelLevels(model, style);
    CheckLevels(face, model);
    return 0;
}
