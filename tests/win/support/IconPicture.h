#pragma once

#include <windows.h>

#include "tests/win/support/ScreenCapture.h"

#include <optional>
#include <vector>

namespace pp::test
{
// An icon's opaque pixels as drawn at its own size: once on black, once on white, a pixel that
// is the same on both belongs to the picture.
struct IconPicture
{
    int size = 0;
    std::vector<std::optional<COLORREF>> pixels;
};

// The module's icon resource `id` loaded at `size` pixels; size 0 when it has none.
IconPicture PictureOfResourceIcon(HMODULE module, int id, int size);

// Whether the capture holds the picture somewhere, every opaque pixel equal.
bool Shows(const ScreenCapture& shot, const IconPicture& icon);
} // namespace pp::test
