#pragma once

#include "tools/facesheet/RgbImage.h"

#include <string>

namespace facesheet
{
// Returns an empty string on success, else what went wrong.
std::string WritePng(const std::string& path, const RgbImage& image);
std::string ReadPng(const std::string& path, RgbImage& image);
} // namespace facesheet
