#pragma once

#include <pathpicker/controls/shaded_button/ShadeFace.h>
#include "tools/facesheet/RgbImage.h"

#include <string>
#include <string_view>
#include <vector>

namespace facesheet
{
struct FaceSettings
{
    // The demo's buttons, at the size they have in its dialog.
    pathpicker::shade::ShadeParams params{pathpicker::shade::ShadeHorizontalBump, 8, 20, 5,
                                          0x00FF3737};
    int width = 114;
    int height = 57;
    // The classic grey highlight, face and shadow.
    pathpicker::shade::ButtonColours colours{0xFFFFFF, 0xC0C0C0, 0x808080};
    unsigned seed = 1;
};

const char* StyleName(unsigned style);

// Every pixel through the face's colour table, the top row first.
RgbImage RenderFace(const pathpicker::shade::DibBlock& face);

struct FacePair
{
    RgbImage normal;
    RgbImage hot;
};
FacePair MakeFacePair(const FaceSettings& settings, unsigned style,
                      const pathpicker::shade::RandomSource& next);

// All nine styles, each as its normal and hot face side by side, labelled;
// the style in the settings is not used.
RgbImage MakeSheet(const FaceSettings& settings);

struct Command
{
    enum Kind
    {
        Face,
        Sheet,
    };
    Kind kind = Sheet;
    std::string output;
    FaceSettings settings;
    bool hot = false;
};

// Fills command, or returns a message saying what is wrong with the arguments.
std::string ParseCommandLine(const std::vector<std::string_view>& args, Command& command);
std::string Usage();
} // namespace facesheet
