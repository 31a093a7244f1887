#pragma once

#include <windows.h>

struct IconSlot
{
    HICON hIcon = nullptr;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
};

struct BitmapSlot
{
    HBITMAP hImage = nullptr;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    HBITMAP hMask = nullptr;
};

// The image button's hot and idle images. Every handle it holds is destroyed once, when it is
// replaced or with the owner, however many records name it.
class CButtonImages
{
public:
    CButtonImages() = default;
    CButtonImages(const CButtonImages&) = delete;
    CButtonImages& operator=(const CButtonImages&) = delete;
    ~CButtonImages();

    // Replaces every image by the icons. Without a first icon none is stored. FALSE when a
    // handle names no icon: nothing is left, the icons stored so far are destroyed, one not yet
    // stored stays the caller's. A handle held already is kept, not destroyed.
    BOOL TakeIcons(HICON hHotIcon, HICON hIdleIcon);
    // As TakeIcons, keeping the bitmaps: the same icons made again at another size.
    BOOL ReplaceIcons(HICON hHotIcon, HICON hIdleIcon);
    // Replaces the bitmaps, keeping the icons. Half a pair is destroyed at once; an idle pair
    // alone moves into the hot record.
    void TakeBitmaps(HBITMAP hHotImage, HBITMAP hHotMask, HBITMAP hIdleImage, HBITMAP hIdleMask);
    void DestroyBitmaps();
    void DestroyIcons();
    void DestroyAll();
    // Lets go of every handle without destroying it.
    void Forget();

    const IconSlot (&Icons() const)[2] { return m_aIcons; }
    const BitmapSlot (&Bitmaps() const)[2] { return m_aBitmaps; }

private:
    IconSlot m_aIcons[2];
    BitmapSlot m_aBitmaps[2];
};
