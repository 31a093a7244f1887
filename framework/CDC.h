#pragma once

#include <pathpicker/framework/CBrush.h>
#include <pathpicker/framework/CRect.h>
#include <pathpicker/framework/CString.h>

#include <concepts>

// A device context. A CDC made by CreateCompatibleDC deletes its DC; the
// window DCs (CClientDC, CPaintDC) release theirs; FromHandle gives a
// temporary wrapper that releases nothing.
class CDC
{
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes a handle that is still attached. A derived class whose DC comes from GetDC or
    // BeginPaint must therefore Detach in its own destructor, which runs before this one.
    virtual ~CDC() { DeleteDC(); }

    HDC m_hDC = nullptr;

    operator HDC() const noexcept { return m_hDC; }
    HDC GetSafeHdc() const noexcept { return m_hDC; }

    // The wrapper lasts only until idle time, so use the pointer at once and do not store it.
    static CDC* FromHandle(HDC hDC)
    {
        return AfxTempWrapper<CDC, &CDC::m_hDC, AfxTempLifetime::UntilIdle>(hDC);
    }
    BOOL Attach(HDC hDC)
    {
        // Refuses instead of replacing, unlike CGdiObject::Attach: a DC already held stays, and on
        // FALSE the caller still has to release hDC.
        if (hDC == nullptr || m_hDC != nullptr)
            return FALSE;
        m_hDC = hDC;
        return TRUE;
    }
    // Leaves m_hDC null, so the destructor has nothing to delete and the caller takes over the
    // release.
    HDC Detach() noexcept { return std::exchange(m_hDC, nullptr); }
    BOOL CreateCompatibleDC(CDC* pDC);
    // Detach runs before the deletion, so m_hDC is null afterwards even if the system call fails,
    // and a second call returns FALSE.
    BOOL DeleteDC() { return m_hDC != nullptr && ::DeleteDC(Detach()); }

    // The previous object of the same kind, as a temporary wrapper.
    template <std::derived_from<CGdiObject> T> T* SelectObject(T* pObject)
    {
        // GDI returns the replaced object as a plain HGDIOBJ; the cast to T's handle type picks
        // the matching wrapper. Select that object back before pObject is deleted, since GDI does
        // not delete an object properly while a DC holds it.
        return T::FromHandle(static_cast<typename T::Handle>(
            ::SelectObject(m_hDC, pObject != nullptr ? pObject->m_hObject : nullptr)));
    }
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }

    // Selects an object into the DC for its own life and selects back what it replaced. Not
    // for regions, which SelectObject copies instead of selecting.
    class SelectScope
    {
    public:
        // m_hOld's initialiser reads the member m_hDC, so m_hDC must stay declared first. A null
        // hObject selects nothing and leaves m_hOld null.
        SelectScope(CDC& dc, HGDIOBJ hObject)
            : m_hDC(dc.m_hDC), m_hOld(hObject ? ::SelectObject(m_hDC, hObject) : nullptr)
        {
        }
        // Only the handle is taken, so the object must outlive the scope.
        SelectScope(CDC& dc, CGdiObject& object) : SelectScope(dc, object.m_hObject) {}
        SelectScope(const SelectScope&) = delete;
        SelectScope& operator=(const SelectScope&) = delete;
        ~SelectScope()
        {
            // Works on the raw handle, so the DC must still exist here. Nested scopes on one DC
            // have to end in reverse order, as nested blocks do.
            if (m_hOld)
                ::SelectObject(m_hDC, m_hOld);
        }

        // FALSE when the object could not be selected; nothing is then put back.
        BOOL IsSelected() const noexcept { return m_hOld != nullptr; }

    private:
        HDC m_hDC;
        HGDIOBJ m_hOld;
    };

    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }

    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    // Takes a width and height, not a second corner: 10, 20, 30, 5 fills x from 10 to 39 and y
    // from 20 to 24.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FillRect(LPCRECT lpRect, CBrush* pBrush)
    {
        ::FillRect(m_hDC, lpRect, pBrush != nullptr ? static_cast<HBRUSH>(*pBrush) : nullptr);
    }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush)
    {
        ::FrameRect(m_hDC, lpRect, pBrush != nullptr ? static_cast<HBRUSH>(*pBrush) : nullptr);
    }
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }

    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        return DrawText(str, str.GetLength(), lpRect, nFormat);
    }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        // A null pSrcDC suits raster operations that use no source, such as BLACKNESS.
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr,
                        xSrc, ySrc, dwRop);
    }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    int SetDIBitsToDevice(int x, int y, DWORD dwWidth, DWORD dwHeight, int xSrc, int ySrc,
                          UINT uStartScan, UINT cScanLines, const void* lpvBits,
                          const BITMAPINFO* lpbmi, UINT fuColorUse)
    {
        return ::SetDIBitsToDevice(m_hDC, x, y, dwWidth, dwHeight, xSrc, ySrc, uStartScan,
                                   cScanLines, lpvBits, lpbmi, fuColorUse);
    }

    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

    // Gives CLR_INVALID for a point outside the clipping region.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
};
