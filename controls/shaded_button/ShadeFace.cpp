#include <pathpicker/controls/shaded_button/ShadeFace.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace pathpicker::shade
{
namespace
{
constexpr int kRandMax = 32767;
constexpr int kStreaks = 200;
constexpr int kStreakLevelDivisor = 819; // streak levels 0 to 40

// Columns counted from the left, rows from the bottom: the order in which the
// rows are stored.
class FacePixels
{
public:
    explicit FacePixels(DibBlock& face)
        : m_pBits(face.GetBits()), m_nRowBytes(std::size_t(face.GetRowBytes())),
          m_nWidth(face.GetWidth()), m_nHeight(face.GetHeight())
    {
    }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    std::uint8_t* Row(int r) const { return m_pBits + std::size_t(r) * m_nRowBytes; }
    std::uint8_t& At(int x, int r) const { return Row(r)[x]; }

private:
    std::uint8_t* m_pBits;
    std::size_t m_nRowBytes;
    int m_nWidth;
    int m_nHeight;
};

class Grain
{
public:
    Grain(std::uint8_t g, const RandomSource& next)
        : m_divide(NoiseDivisor(g)), m_nGranularity(g), m_next(next)
    {
    }
    int Term() const { return Raw() - m_nGranularity; }
    // Without the - g: metal's grain only lightens.
    int Raw() const { return m_divide(m_next()); }

private:
    GrainDivider m_divide;
    int m_nGranularity;
    const RandomSource& m_next;
};

// Levels are not clamped: only the low byte of the sum is stored.
std::uint8_t Byte(int level)
{
    return std::uint8_t(level);
}

// (factor x part) / whole in 64 bits: the product can exceed 32 bits on wide
// or tall faces.
int Scaled(std::int64_t factor, std::int64_t part, std::int64_t whole)
{
    return int(factor * part / whole);
}

// (factor x (W - x)) / W for every column.
std::vector<int> FallingColumns(int factor, int width)
{
    std::vector<int> terms(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        terms[std::size_t(x)] = Scaled(factor, width - x, width);
    return terms;
}

int BumpT(int part, int whole)
{
    return Scaled(255, part, whole) - 127;
}

void Noise(const FacePixels& px, const Grain& grain)
{
    for (int r = 0; r < px.Height(); ++r)
    {
        std::uint8_t* row = px.Row(r);
        for (int x = 0; x < px.Width(); ++x)
            row[x] = Byte(128 + grain.Term());
    }
}

void Diagonal(const FacePixels& px, int g, const Grain& grain)
{
    const int d = (255 - 2 * g) / 2;
    const std::vector<int> cols = FallingColumns(d, px.Width());
    for (int r = 0; r < px.Height(); ++r)
    {
        const int rowTerm = Scaled(d, r, px.Height()) + g;
        std::uint8_t* row = px.Row(r);
        for (int x = 0; x < px.Width(); ++x)
            row[x] = Byte(cols[std::size_t(x)] + rowTerm + grain.Term());
    }
}

void Horizontal(const FacePixels& px, int g, const Grain& grain)
{
    const int c = 255 - 2 * g;
    for (int r = 0; r < px.Height(); ++r)
    {
        const int level = Scaled(c, r, px.Height()) + g;
        std::uint8_t* row = px.Row(r);
        for (int x = 0; x < px.Width(); ++x)
            row[x] = Byte(level + grain.Term());
    }
}

void ColumnOrder(const FacePixels& px, const std::vector<int>& columnLevels, const Grain& grain)
{
    for (int x = 0; x < px.Width(); ++x)
    {
        const int level = columnLevels[std::size_t(x)];
        for (int r = 0; r < px.Height(); ++r)
            px.At(x, r) = Byte(level + grain.Term());
    }
}

void Vertical(const FacePixels& px, int g, const Grain& grain)
{
    std::vector<int> levels = FallingColumns(255 - 2 * g, px.Width());
    for (int& level : levels)
        level += g;
    ColumnOrder(px, levels, grain);
}

int BumpLevel(int t, int g)
{
    return Cube(t) * (128 - g) / 128 + 128;
}

void HorizontalBump(const FacePixels& px, int g, const Grain& grain)
{
    for (int r = 0; r < px.Height(); ++r)
    {
        const int level = BumpLevel(BumpT(r, px.Height()), g);
        std::uint8_t* row = px.Row(r);
        for (int x = 0; x < px.Width(); ++x)
            row[x] = Byte(level + grain.Term());
    }
}

void VerticalBump(const FacePixels& px, int g, const Grain& grain)
{
    std::vector<int> levels(static_cast<std::size_t>(px.Width()));
    for (int x = 0; x < px.Width(); ++x)
        levels[std::size_t(x)] = BumpLevel(BumpT(px.Width() - x, px.Width()), g);
    ColumnOrder(px, levels, grain);
}

void SoftBump(const FacePixels& px, int g, const Grain& grain)
{
    std::vector<int> cubeX(static_cast<std::size_t>(px.Width()));
    for (int x = 0; x < px.Width(); ++x)
        cubeX[std::size_t(x)] = Cube(BumpT(px.Width() - x, px.Width()));
    for (int r = 0; r < px.Height(); ++r)
    {
        const int cubeY = Cube(BumpT(r, px.Height()));
        std::uint8_t* row = px.Row(r);
        for (int x = 0; x < px.Width(); ++x)
        {
            int v = (cubeX[std::size_t(x)] + cubeY) * (128 - g) / 128 + 128;
            if (v < g)
                v = g;
            if (v > 255 - g)
                v = 255 - g;
            row[x] = Byte(v + grain.Term());
        }
    }
}

// Where the left and right bands reach on one row: pixel x is in the dark
// band when x - hW > T, in the bright one when T + x - hW < 0.
int HardBumpReach(int r, int width, int height, int m)
{
    const std::int64_t hH = height / 2;
    const std::int64_t q = std::int64_t(height) * height / 4;
    // A face one row high has only its middle row: the bands' full width.
    const std::int64_t bow = q == 0 ? 0 : m * (r - hH) * (r - hH) / q;
    return int(bow - m + width / 2);
}

void HardBump(const FacePixels& px, int g, const Grain& grain)
{
    const int w = px.Width();
    const int h = px.Height();
    for (int r = 0; r < h; ++r)
    {
        const int curve = Cube(BumpT(r, h)) * (64 - g) / 64 + 128;
        std::uint8_t* row = px.Row(r);
        for (int x = 0; x < w; ++x)
            row[x] = Byte(curve + grain.Term());
    }
    // m is 0 only on faces narrower than 6 pixels, where no pixel is in a band.
    const int m = std::min(w / 6, 16);
    const int hW = w / 2;
    // A band reaches at most m pixels in from its edge: its levels by the
    // distance from the edge, so that the pass itself does not divide.
    std::vector<int> bright(static_cast<std::size_t>(m)), dark(static_cast<std::size_t>(m) + 1);
    for (int i = 0; i < m; ++i)
        bright[std::size_t(i)] = (255 - g) - 128 * i / m;
    for (int i = 1; i <= m; ++i)
        dark[std::size_t(i)] = 128 * i / m + g;
    for (int r = 0; r < h; ++r)
    {
        // Pixel x is in the dark band when x - hW > t, else in the bright one
        // when t + x - hW < 0: two runs at the ends of the row, found once.
        const int t = HardBumpReach(r, w, h, m);
        const int darkFrom = std::clamp(hW + t + 1, 0, w);
        const int brightTo = std::clamp(hW - t, 0, darkFrom);
        std::uint8_t* row = px.Row(r);
        for (int x = 0; x < brightTo; ++x)
            row[x] = Byte(bright[std::size_t(x)] + grain.Term());
        for (int x = brightTo; x < darkFrom; ++x)
            row[x] = Byte(row[x] + grain.Term());
        for (int x = darkFrom; x < w; ++x)
            row[x] = Byte(dark[std::size_t(w - x)] + grain.Term());
    }
}

// 32767 / n for the streak positions, kept at 1 or more so that no size can
// divide by zero; a size of 0 gives positions outside the face.
int StreakStep(int n)
{
    return std::max(1, kRandMax / std::max(n, 1));
}

void Metal(DibBlock& face, const FacePixels& px, int g, const Grain& grain,
           const RandomSource& next)
{
    const int w = px.Width();
    const int h = px.Height();
    face.FillPixels(0);
    const int stepX = StreakStep(w);
    const int stepY = StreakStep(h);
    const int stepLength = StreakStep(std::min(w, h));
    for (int i = 0; i < kStreaks; ++i)
    {
        const int x0 = next() / stepX;
        const int y0 = next() / stepY;
        const int length = next() / stepLength;
        const std::uint8_t c = Byte(next() / kStreakLevelDivisor);
        for (int k = 0; k < length / 2; ++k)
        {
            if (x0 - k > 0 && y0 + k < h)
                face.SetPixelValue(x0 - k, y0 + k, c);
            if (x0 + k < w && y0 - k > 0)
                face.SetPixelValue(x0 + k, y0 - k, c);
        }
    }
    const int d = (255 - 2 * g - 40) / 2;
    const std::vector<int> cols = FallingColumns(d, w);
    for (int r = 0; r < h; ++r)
    {
        const int rowTerm = Scaled(d, r, h);
        std::uint8_t* row = px.Row(r);
        for (int x = 0; x < w; ++x)
            row[x] = Byte(row[x] + cols[std::size_t(x)] + rowTerm + grain.Raw());
    }
}
} // namespace

ButtonColours FaceColoursFor(ColourScheme scheme, const SystemColours& system)
{
    ButtonColours colours;
    colours.highlight = RoleColour(ColourRole::FaceLight, scheme, system);
    colours.face = RoleColour(ColourRole::Face, scheme, system);
    colours.shadow = RoleColour(ColourRole::FaceShadow, scheme, system);
    return colours;
}

ShadeParams ParamsFor(ColourScheme scheme, const ShadeParams& asked, const ButtonColours& colours)
{
    ShadeParams params = asked;
    if (scheme == ColourScheme::HighContrast)
        params.byColoring = 0;
    if (scheme != ColourScheme::Dark)
        return params;
    const int limit =
        std::min({RedOf(colours.highlight), GreenOf(colours.highlight), BlueOf(colours.highlight)});
    const int brightest =
        std::max({RedOf(asked.crColor), GreenOf(asked.crColor), BlueOf(asked.crColor)});
    if (brightest > limit)
    {
        // Rounded down, so that the brightest channel lands on the limit and none above it.
        const auto scale = [&](std::uint8_t c) { return std::uint8_t(c * limit / brightest); };
        params.crColor = RgbColour(scale(RedOf(asked.crColor)), scale(GreenOf(asked.crColor)),
                                   scale(BlueOf(asked.crColor)));
    }
    return params;
}

int NoiseDivisor(std::uint8_t byGranularity)
{
    return byGranularity == 0 ? kRandMax : kRandMax / (2 * byGranularity);
}

int Cube(int t)
{
    return t * t * t / 16384;
}

void WriteButtonGradient(DibBlock& face, const ButtonColours& colours)
{
    const auto mix = [](int from, int to, int i)
    { return std::uint8_t((from * (128 - i) + to * i) / 128); };
    const auto set = [&](int index, Colour from, Colour to, int i)
    {
        face.SetPaletteColor(index, mix(RedOf(from), RedOf(to), i),
                             mix(GreenOf(from), GreenOf(to), i), mix(BlueOf(from), BlueOf(to), i));
    };
    for (int i = 0; i <= 128; ++i)
        set(i, colours.shadow, colours.face, i);
    // Entry 128 is written again here and keeps this second value.
    for (int j = 1; j <= 128; ++j)
        set(127 + j, colours.face, colours.highlight, j);
}

void WriteLevels(DibBlock& face, unsigned nStyle, std::uint8_t byGranularity,
                 const RandomSource& next)
{
    if (!face.GetBits() || face.GetHeader().biBitCount != 8)
        return;
    const FacePixels px(face);
    const Grain grain(byGranularity, next);
    const int g = byGranularity;
    switch (nStyle)
    {
    case ShadeDiagonal:
        return Diagonal(px, g, grain);
    case ShadeHorizontal:
        return Horizontal(px, g, grain);
    case ShadeVertical:
        return Vertical(px, g, grain);
    case ShadeHorizontalBump:
        return HorizontalBump(px, g, grain);
    case ShadeVerticalBump:
        return VerticalBump(px, g, grain);
    case ShadeSoftBump:
        return SoftBump(px, g, grain);
    case ShadeHardBump:
        return HardBump(px, g, grain);
    case ShadeMetal:
        return Metal(face, px, g, grain, next);
    default:
        return Noise(px, grain);
    }
}

std::uint32_t MakeFaces(DibBlock& face, DibBlock& hotFace, int width, int height,
                        const ShadeParams& params, const ButtonColours& colours,
                        const RandomSource& next)
{
    try
    {
        face.Create(width, height, 8);
    }
    catch (const std::bad_alloc&)
    {
        // Both faces are replaced by every call: neither is drawn now.
        hotFace.CopyFrom(face);
        throw;
    }
    WriteButtonGradient(face, colours);
    face.BlendPalette(params.crColor, params.byColoring);
    WriteLevels(face, params.nStyle, params.byGranularity, next);
    hotFace.CopyFrom(face);
    hotFace.BlendPalette(colours.highlight, params.byHighlight);
    return hotFace.GetBlock() ? hotFace.GetTotalBytes() : 0;
}
} // namespace pathpicker::shade
