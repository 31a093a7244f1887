/*
 * Counts the process's icons and cursors by asking GetIconInfo about each even handle value from
 * 0x0020 up to 0xFFEF. CountOwnIcons probes once with an icon of its own and once without, and
 * returns the second figure only if the two differ by exactly one.
 */
#include "bench/soak/IconCount.h"

#include <windows.h>

namespace soak
{
namespace
{
constexpr UINT_PTR kFirstUserHandle = 0x0020;
constexpr UINT_PTR kLastUserHandle = 0xFFEF;

bool IsIcon(HICON hIcon)
{
    ICONINFO info{};
    if (!GetIconInfo(hIcon, &info))
        return false;
    // GetIconInfo makes new bitmaps for the caller, which would leak for each icon found.
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return true;
}

int ProbeSlots()
{
    int count = 0;
    for (UINT_PTR h = kFirstUserHandle; h <= kLastUserHandle; h += 2)
        if (IsIcon(reinterpret_cast<HICON>(h)))
            ++count;
    return count;
}

HICON MakeIcon()
{
    BYTE andBits[32 * 4] = {};
    BYTE xorBits[32 * 4] = {};
    return CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andBits, xorBits);
}
} // namespace

int CountOwnIcons()
{
    const HICON hProbe = MakeIcon();
    if (!hProbe)
        return -1;
    const int withProbe = ProbeSlots();
    DestroyIcon(hProbe);
    const int without = ProbeSlots();
    return withProbe == without + 1 ? without : -1;
}
} // namespace soak
