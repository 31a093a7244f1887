#include "tests/win/support/IconPicture.h"

namespace pp::test
{
IconPicture PictureOfIcon(HICON icon, int size)
{
    IconPicture picture;
    picture.size = size;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, size, 2 * size);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT black{0, 0, size, size}, white{0, size, size, 2 * size};
    FillRect(dc, &black, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc, 0, size, icon, size, size, 0, nullptr, DI_NORMAL);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const COLORREF a = GetPixel(dc, x, y), b = GetPixel(dc, x, y + size);
            picture.pixels.push_back(a == b ? std::optional<COLORREF>(a) : std::nullopt);
        }
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return picture;
}

IconPicture PictureOfResourceIcon(HMODULE module, int id, int loadSize, int drawSize)
{
    HICON icon = static_cast<HICON>(
        LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, loadSize, loadSize, LR_DEFAULTCOLOR));
    if (icon == nullptr)
        return {};
    IconPicture picture = PictureOfIcon(icon, drawSize != 0 ? drawSize : loadSize);
    DestroyIcon(icon);
    return picture;
}

std::optional<POINT> FindIcon(const ScreenCapture& shot, const IconPicture& icon)
{
    for (int oy = 0; oy + icon.size <= shot.Height(); ++oy)
        for (int ox = 0; ox + icon.size <= shot.Width(); ++ox)
        {
            bool all = true;
            for (int i = 0; all && i < icon.size * icon.size; ++i)
                if (icon.pixels[i])
                    all = shot.At(ox + i % icon.size, oy + i / icon.size) == *icon.pixels[i];
            if (all)
                return POINT{ox, oy};
        }
    return std::nullopt;
}
} // namespace pp::test
