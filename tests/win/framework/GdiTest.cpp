#include "framework/Afx.h"

#include <gtest/gtest.h>

#include <winternl.h>

#include <vector>

namespace
{
// Live GDI objects of this process. Wine's GetGuiResources is a stub that
// reports 0; there the count comes from the GDI handle table the process sees
// through its PEB (GdiSharedHandleTable, at 0x94 in a 32-bit PEB and 0xF8 in
// a 64-bit one): 0x10000 entries of 24 bytes, the object type at byte 14,
// zero for a free entry.
long GdiObjectCount()
{
    ::SetLastError(0);
    const DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (n != 0 || ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return static_cast<long>(n);
    using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info{};
    if (query == nullptr ||
        query(::GetCurrentProcess(), ProcessBasicInformation, &info, sizeof(info), nullptr) != 0)
        return -1;
    const auto* peb = reinterpret_cast<const unsigned char*>(info.PebBaseAddress);
    const size_t offset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    const auto* table = *reinterpret_cast<const unsigned char* const*>(peb + offset);
    if (table == nullptr)
        return -1;
    long count = 0;
    for (int i = 0; i < 0x10000; ++i)
        count += table[i * 24 + 14] != 0 ? 1 : 0;
    return count;
}

// Makes, selects and restores one of each owning wrapper; returns their handles.
std::vector<HGDIOBJ> UseEveryKindOfObject()
{
    std::vector<HGDIOBJ> handles;
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 255, 0));
    CFont font;
    EXPECT_TRUE(font.CreatePointFont(90, "Tahoma"));
    CBitmap bitmap;
    CClientDC screen(nullptr);
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
    CDC memDC;
    EXPECT_TRUE(memDC.CreateCompatibleDC(&screen));
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    CPen* pOldPen = memDC.SelectObject(&pen);
    CBrush* pOldBrush = memDC.SelectObject(&brush);
    CFont* pOldFont = memDC.SelectObject(&font);
    memDC.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 255));
    memDC.MoveTo(0, 0);
    memDC.LineTo(15, 0);
    EXPECT_EQ(RGB(255, 0, 0), memDC.GetPixel(5, 0));
    EXPECT_EQ(RGB(0, 0, 255), memDC.GetPixel(5, 5));
    memDC.SelectObject(pOldFont);
    memDC.SelectObject(pOldBrush);
    memDC.SelectObject(pOldPen);
    memDC.SelectObject(pOldBitmap);
    handles = {pen.m_hObject, brush.m_hObject, font.m_hObject, bitmap.m_hObject, memDC.m_hDC};
    return handles;
}
} // namespace

TEST(GdiObjects, WrappersReleaseEveryHandleTheyMade)
{
    UseEveryKindOfObject(); // the system's own first-use objects are made here
    const long before = GdiObjectCount();
    ASSERT_GT(before, 0) << "no way to count GDI objects here";
    const std::vector<HGDIOBJ> handles = UseEveryKindOfObject();
    EXPECT_EQ(before, GdiObjectCount());
    for (size_t i = 0; i < handles.size(); ++i)
        EXPECT_EQ(0u, static_cast<UINT>(::GetObjectType(handles[i]))) << "handle " << i;
}

TEST(GdiObjects, SelectObjectHandsBackThePreviousObject)
{
    CClientDC screen(nullptr);
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&screen));
    HGDIOBJ hStockPen = ::GetCurrentObject(memDC, OBJ_PEN);
    CPen pen(PS_DOT, 1, RGB(1, 2, 3));
    CPen* pOld = memDC.SelectObject(&pen);
    ASSERT_NE(nullptr, pOld);
    EXPECT_EQ(hStockPen, pOld->m_hObject);
    EXPECT_EQ(pen.m_hObject, memDC.SelectObject(pOld)->m_hObject);
}

TEST(GdiObjects, Draw3dRectPaintsTheEdgesInTheirColours)
{
    CClientDC screen(nullptr);
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 10, 10));
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    const COLORREF face = RGB(9, 9, 9);
    const COLORREF light = RGB(255, 255, 255);
    const COLORREF dark = RGB(128, 0, 0);
    memDC.FillSolidRect(0, 0, 10, 10, face);
    memDC.Draw3dRect(CRect(1, 1, 9, 9), light, dark);
    struct Probe
    {
        const char* label;
        int x, y;
        COLORREF want;
    } probes[] = {
        {"top edge", 4, 1, light},        {"left edge", 1, 4, light},
        {"right edge", 8, 4, dark},       {"bottom edge", 4, 8, dark},
        {"top-right corner", 8, 1, dark}, {"bottom-left corner", 1, 8, dark},
        {"inside", 4, 4, face},           {"outside", 0, 0, face},
    };
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(p.label);
        EXPECT_EQ(p.want, memDC.GetPixel(p.x, p.y));
    }
    memDC.SelectObject(pOld);
}
