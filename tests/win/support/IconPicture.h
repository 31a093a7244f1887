#pragma once

#include <windows.h>

#include "tests/win/support/ScreenCapture.h"

#include <optional>
#include <vector>

namespace pp::test
{
// An icon's opaque pixels as drawn at a size: once on black, once on white, a pixel that is
// the same on both belongs to the picture.
struct IconPicture
{
    int size = 0;
    std::vector<std::optional<COLORREF>> pixels;
};

IconPicture PictureOfIcon(HICON icon, int size);
// The module's icon resource `id` loaded at `loadSize` pixels and drawn at `drawSize` (the
// same when 0); size 0 when it has none.
IconPicture PictureOfResourceIcon(HMODULE module, int id, int loadSize, int drawSize = 0);

// Where the icon's opaque pixels all appear unchanged in the capture, if anywhere.
std::optional<POINT> FindIcon(const ScreenCapture& shot, const IconPicture& icon);
inline bool Shows(const ScreenCapture& shot, const IconPicture& icon)
{
    return FindIcon(shot, icon).has_value();
}
} // namespace pp::test
