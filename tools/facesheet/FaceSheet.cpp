/*
 * Draws button faces into RGB images, as a normal and hot pair or as a labelled sheet of all nine
 * styles, and parses the command line that asks for them. MakeSheet calls MakeFacePair for each
 * style, which has the shade library build two palette bitmaps and RenderFace turn them into RGB.
 * The parsers that return a string give an error message, empty on success, and store settings in
 * the Command. Reading arguments and writing the output are left to the caller.
 */
#include "tools/facesheet/FaceSheet.h"

#include "tools/facesheet/CrtRandom.h"
#include "tools/facesheet/PixelFont.h"

#include <algorithm>
#include <charconv>

using namespace pathpicker;

namespace facesheet
{
namespace
{
// Greys and black have equal channels, so these read the same in either byte order; other colours
// put red in the low byte, as RenderFace does.
constexpr std::uint32_t kSheetBackground = 0xC0C0C0;
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kFrame = 0x404040;
constexpr int kMargin = 16;
constexpr int kFaceGap = 10;
constexpr int kCellGap = 24;
constexpr int kColumns = 3;
constexpr int kStyles = 9;
constexpr int kMaxSide = 4096;

// The frame lies just outside the face and hides none of it, so one free pixel is needed on each
// side. A face 114 wide at x = 16 has frame columns at 15 and 130.
void FramedPaste(RgbImage& sheet, const RgbImage& face, int x, int y)
{
    for (int i = -1; i <= face.width; ++i)
    {
        sheet.Put(x + i, y - 1, kFrame);
        sheet.Put(x + i, y + face.height, kFrame);
    }
    for (int j = 0; j < face.height; ++j)
    {
        sheet.Put(x - 1, y + j, kFrame);
        sheet.Put(x + face.width, y + j, kFrame);
    }
    sheet.Paste(face, x, y);
}

std::string Percent(int value)
{
    // The options accept up to 255, but the title shows no more than 100%.
    return std::to_string(std::min(value, 100)) + "%";
}

std::string Title(const FaceSettings& s)
{
    const Colour c = s.params.crColor;
    return "GRANULARITY " + std::to_string(s.params.byGranularity) + "  COLOURING " +
           Percent(s.params.byColoring) + " TO RGB " + std::to_string(RedOf(c)) + "," +
           std::to_string(GreenOf(c)) + "," + std::to_string(BlueOf(c)) + "  HOT FACE " +
           Percent(s.params.byHighlight) + " LIGHTER  " + std::to_string(s.width) + " X " +
           std::to_string(s.height);
}

// Decimal, or hexadecimal after 0x.
bool ParseNumber(std::string_view text, unsigned long& value)
{
    int base = 10;
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal, stops at the x and
    // fails. "0x10" gives 16, and "010" is decimal 10.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    // The whole text must be used up, so "12a" fails, as do a sign, a leading space and a number
    // too large for the type.
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string ParseBounded(std::string_view name, std::string_view text, unsigned long max,
                         unsigned long& value)
{
    // The value may already be written when it is over the maximum, so callers store it only when
    // the returned error is empty.
    if (!ParseNumber(text, value) || value > max)
        return std::string(name) + " takes a number from 0 to " + std::to_string(max) + ", not \"" +
               std::string(text) + "\"";
    return {};
}

std::string ParseSize(std::string_view text, int& width, int& height)
{
    // The first x is the separator, so "114x57" splits into 114 and 57, and a hexadecimal width
    // cannot be given. Width and height are stored only after both have passed.
    const std::size_t x = text.find_first_of("xX");
    unsigned long w = 0, h = 0;
    if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), w) ||
        !ParseNumber(text.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return "--size takes WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxSide) +
               ", not \"" + std::string(text) + "\"";
    width = int(w);
    height = int(h);
    return {};
}

std::string ParseOption(std::string_view name, std::string_view text, Command& command)
{
    shade::ShadeParams& p = command.settings.params;
    unsigned long v = 0;
    std::string error;
    if (name == "--size")
        return ParseSize(text, command.settings.width, command.settings.height);
    // A sheet shows all styles, so for it this name falls through to the unknown option error.
    if (name == "--style" && command.kind == Command::Face)
    {
        if ((error = ParseBounded(name, text, 0xFFFFFFFFul, v)).empty())
            p.nStyle = unsigned(v);
    }
    else if (name == "--granularity")
    {
        if ((error = ParseBounded(name, text, 255, v)).empty())
            p.byGranularity = std::uint8_t(v);
    }
    else if (name == "--highlight")
    {
        if ((error = ParseBounded(name, text, 255, v)).empty())
            p.byHighlight = std::uint8_t(v);
    }
    else if (name == "--coloring")
    {
        if ((error = ParseBounded(name, text, 255, v)).empty())
            p.byColoring = std::uint8_t(v);
    }
    else if (name == "--color")
    {
        // Red is the low byte: 0xFF3737 is blue 255, green 55, red 55.
        if ((error = ParseBounded(name, text, 0xFFFFFF, v)).empty())
            p.crColor = Colour(v);
    }
    else if (name == "--seed")
    {
        if ((error = ParseBounded(name, text, 0xFFFFFFFFul, v)).empty())
            command.settings.seed = unsigned(v);
    }
    else
        error = "unknown option " + std::string(name);
    return error;
}
} // namespace

const char* StyleName(unsigned style)
{
    static const char* const names[kStyles] = {
        "noise",         "diagonal",  "horizontal", "vertical", "horizontal bump",
        "vertical bump", "soft bump", "hard bump",  "metal",
    };
    // A number past the last style gets the name of style 0.
    return style < kStyles ? names[style] : names[0];
}

RgbImage RenderFace(const shade::DibBlock& face)
{
    RgbImage image(std::max(face.GetWidth(), 0), std::max(face.GetHeight(), 0));
    const std::uint8_t* bits = face.GetBits();
    if (!bits)
        return image;
    // The palette sits directly before the pixels, four bytes an entry with blue first, so a
    // pixel's byte value leads to its entry at 4 times that value.
    const std::uint8_t* table = bits - face.GetPaletteBytes();
    for (int y = 0; y < image.height; ++y)
    {
        // Rows are stored bottom up: in a face 57 high, y = 0 reads stored row 56. The step is the
        // block's own row size, since bitmap rows are padded to four bytes, 114 pixels taking 116.
        const std::uint8_t* row = bits + std::size_t(image.height - 1 - y) * face.GetRowBytes();
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint8_t* bgr = table + 4 * row[x];
            image.Put(x, y, bgr[2] | (bgr[1] << 8) | (std::uint32_t(bgr[0]) << 16));
        }
    }
    return image;
}

FacePair MakeFacePair(const FaceSettings& settings, unsigned style, const shade::RandomSource& next)
{
    shade::DibBlock face, hot;
    shade::ShadeParams params = settings.params;
    // The style asked for replaces the one in the settings, in a copy, so MakeSheet can pass the
    // same settings for all nine.
    params.nStyle = style;
    shade::MakeFaces(face, hot, settings.width, settings.height, params, settings.colours, next);
    return {RenderFace(face), RenderFace(hot)};
}

RgbImage MakeSheet(const FaceSettings& settings)
{
    const int labelHeight = kGlyphHeight * 2 + 6;
    const int captionHeight = kGlyphHeight + 4;
    // The sample label is a digit with the longest style name, measured at the scale 2 the loop
    // draws with, so a small face size cannot make labels overlap.
    const int cellWidth =
        std::max(2 * settings.width + kFaceGap, LabelWidth("8 horizontal bump", 2));
    // The caption starts 4 pixels below the face, so this sum leaves 2 pixels free under it.
    const int cellHeight = labelHeight + settings.height + 2 + captionHeight;
    const std::string title = Title(settings);
    const int titleHeight = kGlyphHeight + 12;
    // Division rounded up: (9 + 3 - 1) / 3 = 3 rows, and a tenth style would start a fourth.
    const int rows = (kStyles + kColumns - 1) / kColumns;
    const int width = std::max(2 * kMargin + kColumns * cellWidth + (kColumns - 1) * kCellGap,
                               2 * kMargin + LabelWidth(title));
    const int height = 2 * kMargin + titleHeight + rows * cellHeight + (rows - 1) * kCellGap;

    RgbImage sheet(width, height, kSheetBackground);
    DrawLabel(sheet, kMargin, kMargin, title, kInk);
    // One sequence runs through the whole sheet, so numbers drawn for one style shift those the
    // later ones get. Changing the order of the styles can change their grain.
    CrtRandom random(settings.seed);
    const shade::RandomSource next = [&] { return random.Next(); };
    for (unsigned style = 0; style < kStyles; ++style)
    {
        // Cells fill row by row: style 4 goes to column 4 % 3 = 1 and row 4 / 3 = 1, counted from
        // 0.
        const int x = kMargin + int(style % kColumns) * (cellWidth + kCellGap);
        const int y = kMargin + titleHeight + int(style / kColumns) * (cellHeight + kCellGap);
        DrawLabel(sheet, x, y, std::to_string(style) + " " + StyleName(style), kInk, 2);
        const FacePair faces = MakeFacePair(settings, style, next);
        const int faceY = y + labelHeight;
        const int hotX = x + settings.width + kFaceGap;
        FramedPaste(sheet, faces.normal, x, faceY);
        FramedPaste(sheet, faces.hot, hotX, faceY);
        const int captionY = faceY + settings.height + 4;
        DrawLabel(sheet, x, captionY, "normal", kInk);
        DrawLabel(sheet, hotX, captionY, "hot", kInk);
    }
    return sheet;
}

std::string ParseCommandLine(const std::vector<std::string_view>& args, Command& command)
{
    if (args.size() < 2)
        return "a command and an output file are needed";
    // The kind is set before the options are read, because --style and --hot are accepted for a
    // face alone.
    if (args[0] == "face")
        command.kind = Command::Face;
    else if (args[0] == "sheet")
        command.kind = Command::Sheet;
    else
        return "unknown command " + std::string(args[0]);
    command.output = std::string(args[1]);
    for (std::size_t i = 2; i < args.size(); ++i)
    {
        const std::string_view name = args[i];
        // This option takes no value, so it is handled before the check below, which would refuse
        // it as the last argument.
        if (name == "--hot" && command.kind == Command::Face)
        {
            command.hot = true;
            continue;
        }
        if (i + 1 == args.size())
            return std::string(name) + " needs a value";
        if (std::string error = ParseOption(name, args[++i], command); !error.empty())
            return error;
    }
    return {};
}

std::string Usage()
{
    // Plain text, tied to no constant: a new style, limit or default has to be changed here by
    // hand.
    return "usage: facesheet face OUT.png [--style 0-8] [--hot] [options]\n"
           "       facesheet sheet OUT.png [options]\n"
           "options: --size WxH (114x57)  --granularity 0-255 (8)  --highlight PERCENT (20)\n"
           "         --coloring PERCENT (5)  --color 0xBBGGRR (0xFF3737)  --seed N (1)\n"
           "The button colours are the classic grey ones; the grain follows the Windows C\n"
           "runtime's rand from the seed.\n";
}
} // namespace facesheet
