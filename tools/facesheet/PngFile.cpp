/*
 * Converts between RgbImage and PNG files with libpng's simplified API. Both directions fill a
 * png_image, guard it so that its libpng state is freed on every return, and report failure as the
 * path plus libpng's message.
 */
#include "tools/facesheet/PngFile.h"

#include <png.h>

#include <cstring>
#include <memory>

namespace facesheet
{
namespace
{
struct ImageRelease
{
    void operator()(png_image* image) const { png_image_free(image); }
};
using ImageGuard = std::unique_ptr<png_image, ImageRelease>;

png_image Describe(int width, int height)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGB;
    return png;
}
} // namespace

std::string WritePng(const std::string& path, const RgbImage& image)
{
    png_image png = Describe(image.width, image.height);
    ImageGuard guard(&png);
    // The row stride of 0 means tightly packed rows, as rgb stores them.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr))
        return path + ": " + png.message;
    return {};
}

std::string ReadPng(const std::string& path, RgbImage& image)
{
    png_image png = Describe(0, 0);
    ImageGuard guard(&png);
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return path + ": " + png.message;
    // Reading the header set format to the file's own, so ask again for three bytes per pixel,
    // which is what the buffer holds.
    png.format = PNG_FORMAT_RGB;
    image = RgbImage(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr))
        return path + ": " + png.message;
    return {};
}
} // namespace facesheet
