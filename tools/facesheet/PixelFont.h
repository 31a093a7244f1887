#pragma once

#include "tools/facesheet/RgbImage.h"

#include <string_view>

namespace facesheet
{
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Upper-case letters, digits and a little punctuation in a 5 x 7 grid, each
// dot drawn as a scale x scale square; lower case shows as upper case.
void DrawLabel(RgbImage& image, int x, int y, std::string_view text, std::uint32_t colour,
               int scale = 1);
int LabelWidth(std::string_view text, int scale = 1);
} // namespace facesheet
