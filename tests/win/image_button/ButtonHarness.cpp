#include "ButtonHarness.h"

#include "ImageButtonTestIds.h"

#include "tests/win/support/WindowDriver.h"

#include <winternl.h>

#include <cstddef>
#include <cstdio>

namespace imgbtn_test
{
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_BN_CLICKED(IDC_PLAIN, OnClickPlain)
ON_BN_CLICKED(IDC_CHECK, OnClickCheck)
ON_BN_CLICKED(IDC_DEFAULT, OnClickDefault)
ON_BN_CLICKED(IDC_BLANK, OnClickBlank)
END_MESSAGE_MAP()

TestDialog::TestDialog() : CDialog(IDD_IMGBTN_TEST, nullptr) {}

TestDialog::~TestDialog()
{
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
}

BOOL TestDialog::Open()
{
    // Real pointer moves over a flat button would light it behind a test's back.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    if (!Create(IDD_IMGBTN_TEST, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    ::SetActiveWindow(m_hWnd);
    UpdateWindow();
    Pump(50);
    return TRUE;
}

ProbeButton& TestDialog::Button(int id)
{
    switch (id)
    {
    case IDC_CHECK:
        return m_btnCheck;
    case IDC_DEFAULT:
        return m_btnDefault;
    case IDC_BLANK:
        return m_btnBlank;
    case IDC_HIDDEN:
        return m_btnHidden;
    default:
        return m_btnPlain;
    }
}

void TestDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLAIN, m_btnPlain);
    DDX_Control(pDX, IDC_CHECK, m_btnCheck);
    DDX_Control(pDX, IDC_DEFAULT, m_btnDefault);
    DDX_Control(pDX, IDC_BLANK, m_btnBlank);
    DDX_Control(pDX, IDC_HIDDEN, m_btnHidden);
}

BOOL TestDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    return FALSE;
}

LRESULT TestDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORDLG)
    {
        if (m_hBackground)
            ::DeleteObject(m_hBackground);
        m_hBackground = ::CreateSolidBrush(m_crBackground);
        return reinterpret_cast<LRESULT>(m_hBackground);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void TestDialog::OnClickPlain()
{
    Record(IDC_PLAIN);
}
void TestDialog::OnClickCheck()
{
    Record(IDC_CHECK);
}
void TestDialog::OnClickDefault()
{
    Record(IDC_DEFAULT);
}
void TestDialog::OnClickBlank()
{
    Record(IDC_BLANK);
}

void TestDialog::Record(int id)
{
    m_clicks.push_back({id, Button(id).GetChecked()});
    if (m_onClick)
        m_onClick(id);
}

Canvas::Canvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hdc = ::CreateCompatibleDC(nullptr);
    m_hbm = ::CreateDIBSection(m_hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<std::uint32_t*>(bits);
    m_hOld = ::SelectObject(m_hdc, m_hbm);
    HBRUSH brush = ::CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    ::FillRect(m_hdc, &all, brush);
    ::DeleteObject(brush);
}

Canvas::~Canvas()
{
    ::SelectObject(m_hdc, m_hOld);
    ::DeleteObject(m_hbm);
    ::DeleteDC(m_hdc);
}

COLORREF Canvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    ::GdiFlush();
    const std::uint32_t p = m_bits[y * m_width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int Canvas::Count(const RECT& r, COLORREF c) const
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += At(x, y) == c ? 1 : 0;
    return n;
}

RECT ClientRectOf(HWND hwnd)
{
    RECT r{};
    ::GetClientRect(hwnd, &r);
    return r;
}

void DrawThroughDialog(TestDialog& dlg, CImageButton& button, Canvas& canvas, UINT itemState)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(button.GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = canvas.Dc();
    dis.rcItem = ClientRectOf(button.m_hWnd);
    ::SendMessageA(dlg.m_hWnd, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

std::string Hex(COLORREF c)
{
    char buf[16];
    std::snprintf(buf, sizeof(buf), "0x%06lX", static_cast<unsigned long>(c));
    return buf;
}

void Pump(DWORD ms)
{
    pp::test::PumpFor(ms);
}

namespace
{
std::vector<std::function<void()>> g_steps;
std::size_t g_nextStep = 0;
TestDialog* g_modal = nullptr;

void CALLBACK StepTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    if (!g_modal)
    {
        ::KillTimer(nullptr, id);
        return;
    }
    // The window appears inside DoModal; the template does not show it.
    if (!g_modal->m_hWnd)
        return;
    if (!::IsWindowVisible(g_modal->m_hWnd))
        g_modal->ShowWindow(SW_SHOW);
    if (g_nextStep < g_steps.size())
    {
        // A step may pump; the next tick must not run it again.
        const std::size_t n = g_nextStep++;
        g_steps[n]();
        return;
    }
    ::KillTimer(nullptr, id);
    ::PostMessageA(g_modal->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    g_modal = nullptr;
}
} // namespace

void RunModal(TestDialog& dlg, std::vector<std::function<void()>> steps)
{
    g_steps = std::move(steps);
    g_nextStep = 0;
    g_modal = &dlg;
    ::SetTimer(nullptr, 0, 60, StepTimer);
    dlg.DoModal();
    g_modal = nullptr;
    g_steps.clear();
}

int GdiObjectCount()
{
    const DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (n != 0 || ::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return static_cast<int>(n);
    // Wine's GetGuiResources is a stub; its GDI handle table is shared with
    // the process through the PEB (GdiSharedHandleTable, offset 0x94 on 32-bit,
    // 0xF8 on 64-bit), 0x10000 entries of 24 bytes with the object type at byte 14.
    using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION info{};
    if (!query ||
        query(::GetCurrentProcess(), ProcessBasicInformation, &info, sizeof info, nullptr) != 0)
        return -1;
    const auto* peb = reinterpret_cast<const unsigned char*>(info.PebBaseAddress);
    const std::size_t tableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    const auto* table = *reinterpret_cast<const unsigned char* const*>(peb + tableOffset);
    if (!table)
        return -1;
    int count = 0;
    for (int i = 0; i < 0x10000; ++i)
        count += table[i * 24 + 14] != 0 ? 1 : 0;
    return count;
}

namespace
{
BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    ::EnumChildWindows(hwnd, CountChild, lParam);
    return TRUE;
}
} // namespace

int ThreadWindowCount()
{
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&n));
    return n;
}
} // namespace imgbtn_test
