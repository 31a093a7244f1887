// The real pathpicker.exe, started and driven as a user drives it.
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace pp::test;

namespace
{
// Checks the built program from two sides: what its file holds and what its window shows.
// LoadDemoTemplate reads the binary dialog resource through TemplateReader into a DialogTemplate,
// and the first tests compare that and the version resource with fixed values without starting the
// program. The DemoRunning tests start it, compare its child windows with the same kControls
// table, with ToPixels turning dialog units into pixels, and end it by key or mouse. They need the
// demo in the foreground, where the input goes.
struct TemplateItem
{
    DWORD style;
    DWORD exStyle;
    DWORD helpId;
    short x, y, cx, cy;
    DWORD id;
    std::string className;
    std::string text;
};

// The font fields are filled only when the style has DS_SETFONT. raw keeps the whole resource
// because ToPixels builds a dialog from it again.
struct DialogTemplate
{
    DWORD style = 0, exStyle = 0, helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string menu, className, caption, fontName;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::vector<TemplateItem> items;
    std::vector<BYTE> raw;
};

class TemplateReader
{
public:
    explicit TemplateReader(const BYTE* p) : m_p(p), m_start(p) {}
    template <typename T> T Get()
    {
        T value;
        std::memcpy(&value, m_p, sizeof value);
        m_p += sizeof value;
        return value;
    }
    // Reads a field that is either a number or a zero-terminated string of 16-bit characters. FFFF
    // and then 128 gives "#128", a lone zero word gives an empty string, and any other first word
    // is already the first letter. Each letter keeps only its low byte, enough for ASCII text.
    std::string SzOrOrd()
    {
        WORD first = Get<WORD>();
        if (first == 0xFFFF)
            return "#" + std::to_string(Get<WORD>());
        std::string text;
        for (WORD ch = first; ch != 0; ch = Get<WORD>())
            text += static_cast<char>(ch);
        return text;
    }
    // Counts from the start of the template, not by memory address: offset 62 moves on to 64, and
    // 64 stays.
    void AlignDword()
    {
        while ((m_p - m_start) % 4)
            ++m_p;
    }
    void Skip(size_t n) { m_p += n; }

private:
    const BYTE* m_p;
    const BYTE* m_start;
};

std::string NormalClass(const std::string& name)
{
    if (name == "#128" || name == "Button" || name == "BUTTON")
        return "Button";
    if (name == "#130" || name == "Static" || name == "STATIC")
        return "Static";
    return name;
}

bool LoadDemoTemplate(DialogTemplate* out)
{
    HMODULE module = LoadLibraryExA(DemoExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return false;
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(102), MAKEINTRESOURCEA(5));
    if (!res)
        return false;
    auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
    out->raw.assign(data, data + SizeofResource(module, res));
    TemplateReader r(out->raw.data());
    // Version 1 and then FFFF mark the extended template, whose header differs from the plain one.
    // The reads run left to right, so on success the cursor stands at byte 4.
    if (r.Get<WORD>() != 1 || r.Get<WORD>() != 0xFFFF)
        return false;
    out->helpId = r.Get<DWORD>();
    out->exStyle = r.Get<DWORD>();
    out->style = r.Get<DWORD>();
    const WORD count = r.Get<WORD>();
    out->x = r.Get<short>();
    out->y = r.Get<short>();
    out->cx = r.Get<short>();
    out->cy = r.Get<short>();
    out->menu = r.SzOrOrd();
    out->className = r.SzOrOrd();
    out->caption = r.SzOrOrd();
    // Without this style bit the template has no font block, and reading one would swallow the
    // first control's bytes.
    if (out->style & DS_SETFONT)
    {
        out->pointSize = r.Get<WORD>();
        out->weight = r.Get<WORD>();
        out->italic = r.Get<BYTE>();
        out->charset = r.Get<BYTE>();
        out->fontName = r.SzOrOrd();
    }
    for (WORD i = 0; i < count; ++i)
    {
        // The strings before it can end at any even offset, but each control starts on a multiple
        // of four.
        r.AlignDword();
        TemplateItem item;
        item.helpId = r.Get<DWORD>();
        item.exStyle = r.Get<DWORD>();
        item.style = r.Get<DWORD>();
        item.x = r.Get<short>();
        item.y = r.Get<short>();
        item.cx = r.Get<short>();
        item.cy = r.Get<short>();
        item.id = r.Get<DWORD>();
        item.className = NormalClass(r.SzOrOrd());
        item.text = r.SzOrOrd();
        // The word is the length in bytes of the control's creation data. The argument is
        // evaluated first, so the skip starts behind the word; zero skips nothing.
        r.Skip(r.Get<WORD>());
        out->items.push_back(item);
    }
    FreeLibrary(module);
    return true;
}

struct ExpectedControl
{
    DWORD id;
    const char* className;
    const char* text;
    short x, y, cx, cy;
    DWORD style;
};

// Template order is also the tab order: the links as they stand, the homepage above.
const ExpectedControl kControls[] = {
    {1000, "Button", "&Open", 0, 0, 76, 35, 0x50010000},
    {1001, "Button", "&Save", 76, 0, 76, 35, 0x50010000},
    {1004, "Button", "&Browse", 152, 0, 76, 35, 0x50010000},
    {1, "Button", "&Close", 228, 0, 60, 35, 0x50010000},
    {1013, "Static", "Velbrook homepage", 6, 39, 100, 8, 0x50020000},
    {1012, "Static", "Velbrook Email", 6, 50, 100, 8, 0x50020000},
};

INT_PTR CALLBACK SilentDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Dialog units to pixels with the template's own font, measured in a hidden
// copy of the dialog made in this process.
RECT ToPixels(const DialogTemplate& tmpl, RECT units)
{
    std::vector<BYTE> hidden = tmpl.raw;
    DWORD style;
    // The style lies behind two words and two DWORDs: 2 + 2 + 4 + 4 = 12. Only the copy is
    // changed, so tmpl.raw stays as loaded.
    std::memcpy(&style, hidden.data() + 12, sizeof style);
    style &= ~WS_VISIBLE;
    std::memcpy(hidden.data() + 12, &style, sizeof style);
    HWND probe = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                            reinterpret_cast<LPCDLGTEMPLATEA>(hidden.data()),
                                            nullptr, SilentDialogProc, 0);
    // The mapping uses the font of an existing dialog, so it must come before DestroyWindow.
    MapDialogRect(probe, &units);
    DestroyWindow(probe);
    return units;
}

RECT ClientRectOf(HWND child, HWND dialog)
{
    RECT rc;
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}
} // namespace

TEST(DemoTemplate, DialogHeaderIsTheDemoDialog)
{
    DialogTemplate t;
    ASSERT_TRUE(LoadDemoTemplate(&t)) << "no extended dialog template 102 in " << DemoExePath();
    EXPECT_EQ(t.caption, "CPathPicker");
    // Bit 0x40 in this value is DS_SETFONT; without it LoadDemoTemplate would leave the font name
    // checked below empty.
    EXPECT_EQ(t.style, 0x90C800C0u);
    EXPECT_EQ(t.exStyle, 0x00040000u);
    EXPECT_EQ(t.helpId, 0u);
    EXPECT_EQ((std::vector<short>{t.x, t.y, t.cx, t.cy}), (std::vector<short>{0, 0, 288, 62}));
    EXPECT_EQ(t.menu, "");
    EXPECT_EQ(t.className, "");
    EXPECT_EQ(t.fontName, "MS Sans Serif");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charset, 1);
}

TEST(DemoTemplate, ControlsInTabOrderWithTheirTextsPlacesAndStyles)
{
    DialogTemplate t;
    ASSERT_TRUE(LoadDemoTemplate(&t));
    // Fatal, because the loop uses one index for both lists and a longer template would run past
    // the end of kControls.
    ASSERT_EQ(t.items.size(), std::size(kControls));
    for (size_t i = 0; i < t.items.size(); ++i)
    {
        const TemplateItem& got = t.items[i];
        const ExpectedControl& want = kControls[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.className, want.className);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ((std::vector<short>{got.x, got.y, got.cx, got.cy}),
                  (std::vector<short>{want.x, want.y, want.cx, want.cy}));
        EXPECT_EQ(got.style, want.style) << std::hex << got.style;
        EXPECT_EQ(got.exStyle, 0u);
        EXPECT_EQ(got.helpId, 0u);
    }
}

TEST(DemoVersion, FileAndProductVersionAre2000UsEnglish)
{
    std::string path = DemoExePath();
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &len));
    // The high word is the major number and the low word the minor: 0x00020000 is 2.0, and with
    // the zero LS half 2.0.0.0.
    EXPECT_EQ(info->dwFileVersionMS, 0x00020000u);
    EXPECT_EQ(info->dwFileVersionLS, 0x00000000u);
    EXPECT_EQ(info->dwProductVersionMS, 0x00020000u);
    EXPECT_EQ(info->dwProductVersionLS, 0x00000000u);
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &len));
    EXPECT_EQ(translation[0], 0x0409);
}

// GoogleTest builds a new fixture for each test, so each has a DemoProcess of its own and may end
// it.
class DemoRunning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_demo.Started()) << "no \"CPathPicker\" dialog from " << DemoExePath();
        SetForegroundWindow(m_demo.Dialog());
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == m_demo.Dialog(); }, 15000))
            << "the keys and clicks must reach the demo";
    }

    void ExpectEndsWithDialogGone()
    {
        HWND dialog = m_demo.Dialog();
        ASSERT_TRUE(m_demo.WaitForExit(10000)) << "the program is still running";
        EXPECT_EQ(m_demo.ExitCode(), 0u);
        EXPECT_FALSE(IsWindow(dialog));
    }

    DemoProcess m_demo;
};

TEST_F(DemoRunning, ShowsControlsAtTheirTemplatePlacesInTabOrder)
{
    DialogTemplate t;
    ASSERT_TRUE(LoadDemoTemplate(&t));
    HWND dialog = m_demo.Dialog();
    EXPECT_EQ(WindowText(dialog), "CPathPicker");
    EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    // Children are walked in z-order, which for a dialog's controls is the order of the template.
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const ExpectedControl& want : kControls)
    {
        SCOPED_TRACE(want.text);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(static_cast<DWORD>(GetDlgCtrlID(child)), want.id);
        EXPECT_EQ(WindowText(child), want.text);
        EXPECT_EQ(ClassName(child), want.className);
        // The controls may change their own type bits (owner-draw); the window
        // style bits stay as the template gives them, but for the links, which
        // join the tab order as they attach.
        const bool isLink = std::string(want.className) == "Static";
        // The upper 16 bits hold the window styles, the lower ones belong to the control class. A
        // link is expected to have 0x50020000 | 0x00010000 = 0x50030000, a button its 0x50010000
        // unchanged.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & 0xFFFF0000u,
                  want.style | (isLink ? WS_TABSTOP : 0u));
        // The table holds sizes but the mapping takes edges: Save at 76 with width 76 gives left
        // 76 and right 152.
        RECT expected = ToPixels(t, {want.x, want.y, want.x + want.cx, want.y + want.cy});
        RECT got = ClientRectOf(child, dialog);
        // A link's text stands at its place; its window has two pixels of room around it for
        // the focus mark.
        const int room = isLink ? 2 : 0;
        EXPECT_EQ(got.left, expected.left - room);
        EXPECT_EQ(got.top, expected.top - room);
        // Links are held only to their top left corner; their right and bottom edges are not
        // compared.
        if (std::string(want.className) == "Button")
        {
            EXPECT_EQ(got.right, expected.right);
            EXPECT_EQ(got.bottom, expected.bottom);
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more controls than the template's six";
}

TEST_F(DemoRunning, OpensCentredOnTheWorkArea)
{
    RECT work, rc;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(m_demo.Dialog(), &rc);
    // One pixel of tolerance covers sizes that cannot be centred exactly: a window 433 wide in an
    // area of 1920 runs from 743 to 1176, so its middle comes out as 959, not 960.
    EXPECT_NEAR((rc.left + rc.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((rc.top + rc.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST_F(DemoRunning, FocusStartsOnOpen)
{
    // The focus belongs to a thread's input queue and the demo is another process, so GetFocus
    // would not see it. cbSize must be set before the call, or the call fails.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(m_demo.Dialog(), nullptr), &info));
    EXPECT_EQ(info.hwndFocus, m_demo.Control(1000));
}

TEST_F(DemoRunning, EscEndsTheProgram)
{
    ASSERT_EQ(GetForegroundWindow(), m_demo.Dialog());
    PressKey(VK_ESCAPE);
    ExpectEndsWithDialogGone();
}

TEST_F(DemoRunning, CaptionCloseBoxEndsTheProgram)
{
    POINT box;
    ASSERT_TRUE(FindCloseBox(m_demo.Dialog(), &box));
    ClickAt(box);
    ExpectEndsWithDialogGone();
}

TEST_F(DemoRunning, CloseButtonEndsTheProgram)
{
    // IDOK is 1, the id the Close button has in kControls.
    ClickAt(CenterOf(m_demo.Control(IDOK)));
    ExpectEndsWithDialogGone();
}
