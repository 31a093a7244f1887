#pragma once

#include <pathpicker/framework/Colour.h>

#include <vector>

namespace facesheet
{
// 8 bits per channel, red first, the top row first: the order PNG files take.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    RgbImage() = default;
    RgbImage(int w, int h, pathpicker::Colour fill = 0);
    // Positions outside the image are skipped.
    void Put(int x, int y, pathpicker::Colour colour);
    pathpicker::Colour At(int x, int y) const;
    void Paste(const RgbImage& part, int x, int y);
};
} // namespace facesheet
