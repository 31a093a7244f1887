#include <pathpicker/framework/DialogPlacement.h>

namespace pathpicker
{
bool DialogWantsCentring(unsigned long templateStyle, int templateX, int templateY)
{
    if (templateX != 0 || templateY != 0)
        return false;
    return (templateStyle & (kDsAbsAlign | kDsCenter | kDsCenterMouse)) == 0;
}

Point CentredTopLeft(Size size, const Rect& centre, const Rect& area)
{
    int x = (centre.left + centre.right) / 2 - size.cx / 2;
    int y = (centre.top + centre.bottom) / 2 - size.cy / 2;
    // Right is corrected before left, so the left edge has the last word: a width of 300 in an
    // area from 0 to 200 gives -100, then 0.
    if (x + size.cx > area.right)
        x = area.right - size.cx;
    if (x < area.left)
        x = area.left;
    if (y + size.cy > area.bottom)
        y = area.bottom - size.cy;
    if (y < area.top)
        y = area.top;
    return {x, y};
}

namespace
{
unsigned long ReadU32(const unsigned char* p)
{
    return static_cast<unsigned long>(p[0]) | (static_cast<unsigned long>(p[1]) << 8) |
           (static_cast<unsigned long>(p[2]) << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

int ReadI16(const unsigned char* p)
{
    // The cast to a signed 16-bit type keeps negative coordinates: bytes FE FF give -2, not 65534.
    return static_cast<short>(static_cast<unsigned short>(p[0] | (p[1] << 8)));
}
} // namespace

bool ReadDialogTemplateOrigin(const unsigned char* data, unsigned long size,
                              DialogTemplateOrigin& origin)
{
    // Extended: WORD version 1, WORD 0xFFFF, DWORD help id, DWORD ex-style,
    // DWORD style, WORD count, then x, y. Plain: DWORD style, DWORD ex-style,
    // WORD count, then x, y.
    constexpr unsigned long kExHeader = 22;
    constexpr unsigned long kPlainHeader = 14;
    if (data == nullptr || size < 4)
        return false;
    // Four bytes tell the two forms apart; each then checks its own header length before reading
    // on.
    const bool extended = data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
    if (extended)
    {
        if (size < kExHeader)
            return false;
        origin = {ReadU32(data + 12), ReadI16(data + 18), ReadI16(data + 20)};
        return true;
    }
    if (size < kPlainHeader)
        return false;
    origin = {ReadU32(data), ReadI16(data + 10), ReadI16(data + 12)};
    return true;
}

} // namespace pathpicker
