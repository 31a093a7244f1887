/*
 * Checks the tool code that turns button faces into true-colour images, writes them as PNG files
 * and reads its settings from a command line. Faces are rendered through their colour table into
 * an RgbImage, and that image must survive a round trip through a file. WritePng, ReadPng and
 * ParseCommandLine report through a string, where an empty one means success. Random numbers are
 * passed in as a callable, so a seed fixes the result.
 */
#include "tests/host/support/HostTest.h"
#include "tools/facesheet/CrtRandom.h"
#include "tools/facesheet/FaceSheet.h"
#include "tools/facesheet/PngFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace pathpicker;

namespace
{
using namespace facesheet;

// The face is stored bottom row first, but the image counts y from the top. One odd pixel at the
// top right therefore exposes rows or columns that are swapped. Red ends up in the lowest byte, so
// entry (0x11, 0x22, 0x33) reads as 0x332211.
TEST(FaceSheetRender, MapsLevelsThroughTheTableWithTheTopRowFirst)
{
    shade::DibBlock face;
    face.Create(2, 2, 8);
    face.SetPaletteColor(1, 0x11, 0x22, 0x33);
    face.SetPaletteColor(2, 0xAA, 0xBB, 0xCC);
    face.FillPixels(2);
    face.SetPixelValue(1, 0, 1); // top right

    const RgbImage image = RenderFace(face);
    EXPECT_EQ(image.At(1, 0), 0x332211u);
    EXPECT_EQ(image.At(0, 0), 0xCCBBAAu);
    EXPECT_EQ(image.At(1, 1), 0xCCBBAAu);

    char path[] = "/tmp/facesheet-XXXXXX";
    // mkstemp creates the file and opens it; only the unique name is needed, so the descriptor is
    // closed before WritePng opens the path itself.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(WritePng(path, image), "");
    RgbImage back;
    EXPECT_EQ(ReadPng(path, back), "");
    std::remove(path);
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.rgb, image.rgb);
}

TEST(FaceSheetSheet, HotFacesAreLighterThanTheirNormalFaces)
{
    FaceSettings settings;
    settings.width = 20;
    settings.height = 10;
    const RgbImage sheet = MakeSheet(settings);
    // More than 120 pixels: the sheet must be wider than six faces of 20 pixels side by side.
    ASSERT_GT(sheet.width, 3 * 2 * settings.width);
    // One generator runs on through the nine styles, so a style's grain depends on those before
    // it.
    CrtRandom random(settings.seed);
    for (unsigned style = 0; style < 9; ++style)
    {
        SCOPED_TRACE(StyleName(style));
        const FacePair pair = MakeFacePair(settings, style, [&] { return random.Next(); });
        long normal = 0, hot = 0;
        for (std::size_t i = 0; i < pair.normal.rgb.size(); ++i)
        {
            normal += pair.normal.rgb[i];
            hot += pair.hot.rgb[i];
        }
        // Strictly greater, so the default highlight must really lighten the face; equal sums
        // would fail.
        EXPECT_GT(hot, normal);
    }
}

// A size is split at the x into decimal numbers, so "0x10" means width 0 and height 10, not a
// hexadecimal 16. A highlight of 150 is accepted although it is above 100 percent.
TEST(FaceSheetCommandLine, ReadsSettingsAndRefusesBadValues)
{
    const struct
    {
        const char* label;
        std::vector<std::string_view> args;
        bool ok;
    } cases[] = {
        {"sheet with defaults", {"sheet", "a.png"}, true},
        {"face with everything",
         {"face", "a.png", "--style", "7", "--hot", "--size", "60x20", "--granularity", "255",
          "--highlight", "150", "--coloring", "0", "--color", "0xFF3737", "--seed", "9"},
         true},
        {"no output", {"sheet"}, false},
        {"unknown command", {"draw", "a.png"}, false},
        {"style on a sheet", {"sheet", "a.png", "--style", "3"}, false},
        {"granularity above a byte", {"face", "a.png", "--granularity", "256"}, false},
        {"size without height", {"face", "a.png", "--size", "60"}, false},
        {"size of zero", {"face", "a.png", "--size", "0x10"}, false},
        {"colour above 24 bits", {"face", "a.png", "--color", "0x1000000"}, false},
        {"value missing", {"face", "a.png", "--seed"}, false},
        {"not a number", {"face", "a.png", "--seed", "ten"}, false},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   Command command;
                   const std::string error = ParseCommandLine(c.args, command);
                   EXPECT_EQ(error.empty(), c.ok) << error;
               });

    // Parses the second case again, because success alone would not show that each option reached
    // its own field.
    Command command;
    ASSERT_EQ(ParseCommandLine(cases[1].args, command), "");
    EXPECT_EQ(command.kind, Command::Face);
    EXPECT_TRUE(command.hot);
    EXPECT_EQ(command.settings.params.nStyle, 7u);
    EXPECT_EQ(command.settings.width, 60);
    EXPECT_EQ(command.settings.height, 20);
    EXPECT_EQ(command.settings.params.byGranularity, 255);
    EXPECT_EQ(command.settings.params.byHighlight, 150);
    EXPECT_EQ(command.settings.params.crColor, 0xFF3737u);
    EXPECT_EQ(command.settings.seed, 9u);
}
} // namespace
