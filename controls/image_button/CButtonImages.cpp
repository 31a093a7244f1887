/*
 * Owns the handles behind two records of icons and two of masked bitmaps, with record 0 for the
 * hot image and record 1 for the idle one. The take methods free what they replace, then store the
 * new handles; the destroy methods clear the records after freeing, so a second call finds nothing
 * to free. Both records may name one handle, which is why each deletion compares them first.
 */
#include <pathpicker/controls/image_button/CButtonImages.h>

#include <pathpicker/framework/CBitmap.h>

namespace
{
SIZE BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm{};
    if (!::GetObject(hBitmap, sizeof(bm), &bm))
        return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

// The second handle goes only when the first record does not hold it too.
void DeleteBitmapPair(HBITMAP hFirst, HBITMAP hSecond)
{
    if (hFirst)
        ::DeleteObject(hFirst);
    if (hSecond && hSecond != hFirst)
        ::DeleteObject(hSecond);
}
} // namespace

CButtonImages::~CButtonImages()
{
    DestroyAll();
}

void CButtonImages::DestroyBitmaps()
{
    DeleteBitmapPair(m_aBitmaps[0].hImage, m_aBitmaps[1].hImage);
    DeleteBitmapPair(m_aBitmaps[0].hMask, m_aBitmaps[1].hMask);
    for (BitmapSlot& slot : m_aBitmaps)
        slot = BitmapSlot{};
}

void CButtonImages::DestroyIcons()
{
    if (m_aIcons[0].hIcon)
        ::DestroyIcon(m_aIcons[0].hIcon);
    if (m_aIcons[1].hIcon && m_aIcons[1].hIcon != m_aIcons[0].hIcon)
        ::DestroyIcon(m_aIcons[1].hIcon);
    for (IconSlot& slot : m_aIcons)
        slot = IconSlot{};
}

void CButtonImages::DestroyAll()
{
    DestroyIcons();
    DestroyBitmaps();
    Forget();
}

void CButtonImages::Forget()
{
    for (IconSlot& slot : m_aIcons)
        slot = IconSlot{};
    for (BitmapSlot& slot : m_aBitmaps)
        slot = BitmapSlot{};
}

BOOL CButtonImages::TakeIcons(HICON hHotIcon, HICON hIdleIcon)
{
    DestroyBitmaps();
    return ReplaceIcons(hHotIcon, hIdleIcon);
}

BOOL CButtonImages::ReplaceIcons(HICON hHotIcon, HICON hIdleIcon)
{
    // An icon handed in again is kept, not destroyed and then stored dangling.
    for (IconSlot& slot : m_aIcons)
        if (slot.hIcon && (slot.hIcon == hHotIcon || slot.hIcon == hIdleIcon))
            slot = IconSlot{};
    // Records that hold a handle being passed in were cleared above, so this frees just the icons
    // that are really going away.
    DestroyIcons();
    if (!hHotIcon)
        return TRUE;
    const HICON handles[2] = {hHotIcon, hIdleIcon};
    // The loop ends at a null idle icon, which leaves record 1 empty.
    for (int i = 0; i < 2 && handles[i]; ++i)
    {
        // Stored before the check, so the failure path below frees this handle with the others.
        m_aIcons[i].hIcon = handles[i];
        ICONINFO info{};
        if (!::GetIconInfo(handles[i], &info))
        {
            DestroyIcons();
            return FALSE;
        }
        // GetIconInfo makes new bitmaps the caller must delete; these wrappers do so at the end of
        // each pass.
        CBitmap mask;
        mask.Attach(info.hbmMask);
        CBitmap colour;
        colour.Attach(info.hbmColor);
        // An icon's hotspot is its centre, so a hotspot of 16 gives a width of 32.
        m_aIcons[i].dwWidth = 2 * info.xHotspot;
        m_aIcons[i].dwHeight = 2 * info.yHotspot;
    }
    return TRUE;
}

void CButtonImages::TakeBitmaps(HBITMAP hHotImage, HBITMAP hHotMask, HBITMAP hIdleImage,
                                HBITMAP hIdleMask)
{
    DestroyBitmaps();
    const HBITMAP given[4] = {hHotImage, hHotMask, hIdleImage, hIdleMask};
    for (int i = 0; i < 2; ++i)
    {
        const HBITMAP hImage = given[2 * i];
        const HBITMAP hMask = given[2 * i + 1];
        if (hImage && hMask)
        {
            const SIZE size = BitmapSize(hImage);
            m_aBitmaps[i] = {hImage, static_cast<DWORD>(size.cx), static_cast<DWORD>(size.cy),
                             hMask};
        }
    }
    // Half a pair cannot be drawn, and it is ours now, so it goes, unless a whole pair holds
    // the same handle.
    for (int i = 0; i < 4; ++i)
    {
        const HBITMAP h = given[i];
        bool bKept = !h;
        // A handle given twice is handled at its first place only, so it is not deleted twice.
        for (int j = 0; j < i && !bKept; ++j)
            bKept = given[j] == h;
        for (const BitmapSlot& slot : m_aBitmaps)
            bKept = bKept || slot.hImage == h || slot.hMask == h;
        if (!bKept)
            ::DeleteObject(h);
    }
    // The idle record alone would never be drawn: the hot one decides.
    if (!m_aBitmaps[0].hImage && m_aBitmaps[1].hImage)
    {
        m_aBitmaps[0] = m_aBitmaps[1];
        m_aBitmaps[1] = BitmapSlot{};
    }
}
