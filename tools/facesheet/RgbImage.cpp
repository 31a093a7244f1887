#include "tools/facesheet/RgbImage.h"

#include <cstddef>

using namespace pathpicker;

namespace facesheet
{
RgbImage::RgbImage(int w, int h, Colour fill)
    : width(w), height(h), rgb(std::size_t(w) * std::size_t(h) * 3)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put(x, y, fill);
}

void RgbImage::Put(int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    // With width 4, the pixel at (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    p[0] = RedOf(colour);
    p[1] = GreenOf(colour);
    p[2] = BlueOf(colour);
}

// Makes no range check, unlike Put, so the position must lie inside the image.
Colour RgbImage::At(int x, int y) const
{
    const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    return RgbColour(p[0], p[1], p[2]);
}

void RgbImage::Paste(const RgbImage& part, int x, int y)
{
    for (int py = 0; py < part.height; ++py)
        for (int px = 0; px < part.width; ++px)
            Put(x + px, y + py, part.At(px, py));
}
} // namespace facesheet
