#include <pathpicker/framework/Afx.h>

#include "FrameworkTestIds.h"
#include "tests/win/support/ObjectCounts.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using pp::test::GdiObjectCount;

// Makes, selects and restores one of each owning wrapper; returns their handles.
std::vector<HGDIOBJ> UseEveryKindOfObject()
{
    std::vector<HGDIOBJ> handles;
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 255, 0));
    CFont font;
    EXPECT_TRUE(font.CreatePointFont(90, _T("Tahoma")));
    CBitmap bitmap;
    CClientDC screen(nullptr);
    // Made compatible with the screen because a new memory DC holds a monochrome bitmap, and a
    // bitmap made to match that would lose the colours read below.
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
    CDC memDC;
    EXPECT_TRUE(memDC.CreateCompatibleDC(&screen));
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    CPen* pOldPen = memDC.SelectObject(&pen);
    CBrush* pOldBrush = memDC.SelectObject(&brush);
    CFont* pOldFont = memDC.SelectObject(&font);
    memDC.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 255));
    memDC.MoveTo(0, 0);
    // LineTo leaves out its end point, so the red pen covers x 0 to 14 on row 0. Pixel (5, 0)
    // therefore shows the pen and (5, 5) the blue fill.
    memDC.LineTo(15, 0);
    EXPECT_EQ(RGB(255, 0, 0), memDC.GetPixel(5, 0));
    EXPECT_EQ(RGB(0, 0, 255), memDC.GetPixel(5, 5));
    // The old objects go back in so that none of the new ones is still selected when its wrapper
    // is destroyed.
    memDC.SelectObject(pOldFont);
    memDC.SelectObject(pOldBrush);
    memDC.SelectObject(pOldPen);
    memDC.SelectObject(pOldBitmap);
    // Plain handle values outlive the wrappers, which lets the caller ask about them after the
    // destructors have run.
    handles = {pen.m_hObject, brush.m_hObject, font.m_hObject, bitmap.m_hObject, memDC.m_hDC};
    return handles;
}
} // namespace

TEST(GdiObjects, WrappersReleaseEveryHandleTheyMade)
{
    UseEveryKindOfObject(); // the system's own first-use objects are made here
    const int before = GdiObjectCount();
    ASSERT_GT(before, 0) << "no way to count GDI objects here";
    const std::vector<HGDIOBJ> handles = UseEveryKindOfObject();
    EXPECT_EQ(before, GdiObjectCount());
    for (size_t i = 0; i < handles.size(); ++i)
        EXPECT_EQ(0u, static_cast<UINT>(::GetObjectType(handles[i]))) << "handle " << i;
}

namespace
{
constexpr COLORREF kPainted = RGB(10, 120, 200);

// Takes over a dialog's static control and fills it with one known colour, so a test can count the
// paints and see each one on the screen.
class CPaintedLabel : public CStatic
{
public:
    int m_nPaints = 0;

protected:
    afx_msg void OnPaint()
    {
        ++m_nPaints;
        // CPaintDC begins and ends the paint, which validates the update region. Without that,
        // Windows would go on sending WM_PAINT.
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, kPainted);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedLabel, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()
} // namespace

TEST(GdiObjects, WindowDeviceContextsAreGivenBackAfterEachPaint)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_PLACED));
    CPaintedLabel label;
    ASSERT_TRUE(label.SubclassDlgItem(IDC_TEST_LABEL, &dlg));
    // Gets the pending first paint done before the count is taken, so objects made on first use do
    // not look like a leak.
    label.UpdateWindow();
    const int before = GdiObjectCount();
    for (int i = 0; i < 40; ++i)
    {
        // RDW_UPDATENOW has WM_PAINT handled before the call returns, so the pixel read below sees
        // this pass's paint.
        label.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CClientDC dc(&label);
        EXPECT_EQ(kPainted, dc.GetPixel(1, 1)) << "paint " << i << " reached the screen";
    }
    // A lower bound, since the paint before the loop is counted as well.
    EXPECT_GE(label.m_nPaints, 40);
    EXPECT_FALSE(::GetUpdateRect(label.m_hWnd, nullptr, FALSE)) << "the last paint validated";
    EXPECT_EQ(before, GdiObjectCount());
    // Detaches the wrapper while the control's window still exists; destroying the dialog destroys
    // that window too.
    label.UnsubclassWindow();
    dlg.DestroyWindow();
}

TEST(GdiObjects, MakingAnObjectAgainReleasesTheOneItReplaces)
{
    CClientDC screen(nullptr);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 255, 0));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, _T("Tahoma")));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&screen));
    // Saved now because making each object again overwrites the handle in its wrapper.
    const HGDIOBJ replaced[] = {pen.m_hObject, brush.m_hObject, font.m_hObject, bitmap.m_hObject,
                                memDC.m_hDC};
    EXPECT_TRUE(pen.CreatePen(PS_DOT, 1, RGB(1, 2, 3)));
    EXPECT_TRUE(brush.CreateSolidBrush(RGB(4, 5, 6)));
    EXPECT_TRUE(font.CreatePointFont(120, _T("Tahoma")));
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 8, 8));
    EXPECT_TRUE(memDC.CreateCompatibleDC(&screen));
    for (size_t i = 0; i < std::size(replaced); ++i)
        EXPECT_EQ(0u, static_cast<UINT>(::GetObjectType(replaced[i]))) << "object " << i;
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
    // Selecting the old pen back returns the test's pen, and also frees that pen to be deleted: it
    // is declared after memDC and so is destroyed first.
    EXPECT_EQ(pen.m_hObject, memDC.SelectObject(pOld)->m_hObject);
}

TEST(GdiObjects, TemporaryWrappersGoWithoutReleasingTheirHandles)
{
    // The test owns this raw DC and deletes it itself at the end; the wrapper only borrows it.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, hDC);
    CDC* pTemp = CDC::FromHandle(hDC);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(pTemp, CDC::FromHandle(hDC)) << "one wrapper per handle";
    // pTemp must not be used after this, so the check below goes through the raw handle.
    CTempMapBase::ClearAll(true);
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(hDC)) << "the borrowed DC survives";
    ::DeleteDC(hDC);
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
    // Right and bottom are exclusive, so the edges lie on rows and columns 1 and 8. Where two
    // colours meet, at (8, 1) and (1, 8), the dark one is expected.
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
    // bitmap is declared after memDC and is destroyed before it, so it has to be selected out
    // here.
    memDC.SelectObject(pOld);
}

TEST(GdiObjects, SelectScopeSelectsBackWhatItReplacedSoTheObjectCanGo)
{
    CClientDC screen(nullptr);
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&screen));
    // The order must match objects[] below, because both arrays are read with the same index.
    const UINT kinds[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP};
    HGDIOBJ before[std::size(kinds)];
    for (size_t i = 0; i < std::size(kinds); ++i)
        before[i] = ::GetCurrentObject(memDC, kinds[i]);
    {
        CPen pen(PS_DOT, 1, RGB(1, 2, 3));
        CBrush brush(RGB(4, 5, 6));
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(90, _T("Tahoma")));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 4, 4));
        CGdiObject* objects[] = {&pen, &brush, &font, &bitmap};
        {
            // The scopes sit in an inner block so that they end, and select the old objects back,
            // while the pen, brush, font and bitmap still exist.
            const CDC::SelectScope penSelected(memDC, pen);
            const CDC::SelectScope brushSelected(memDC, brush);
            const CDC::SelectScope fontSelected(memDC, font);
            const CDC::SelectScope bitmapSelected(memDC, bitmap.m_hObject);
            // A null handle selects nothing, and the scope's end must leave the other four
            // selections to be restored as usual.
            const CDC::SelectScope nothing(memDC, HGDIOBJ(nullptr));
            EXPECT_TRUE(bitmapSelected.IsSelected());
            EXPECT_FALSE(nothing.IsSelected());
            for (size_t i = 0; i < std::size(kinds); ++i)
                EXPECT_EQ(::GetCurrentObject(memDC, kinds[i]), objects[i]->m_hObject)
                    << "kind " << kinds[i];
        }
        for (size_t i = 0; i < std::size(kinds); ++i)
        {
            // The DC must hold its starting objects again before each DeleteObject.
            EXPECT_EQ(::GetCurrentObject(memDC, kinds[i]), before[i]) << "kind " << kinds[i];
            EXPECT_TRUE(objects[i]->DeleteObject()) << "a selected object cannot be deleted";
        }
    }
}
