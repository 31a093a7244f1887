// The real pathpicker.exe started at 96, 120, 144 and 192 DPI (the screen DPI it reads at start),
// and what it carries for every DPI: its manifest's request and its icons' sizes.
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/DpiSetting.h"
#include "tests/win/support/IconPicture.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

using namespace pp::test;

namespace
{
// The program's own file, its resources readable without running it.
class DemoModule
{
public:
    DemoModule()
        : m_module(LoadLibraryExA(DemoExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~DemoModule() { FreeLibrary(m_module); }
    DemoModule(const DemoModule&) = delete;
    DemoModule& operator=(const DemoModule&) = delete;

    HMODULE Get() const { return m_module; }
    // Returns a copy of the bytes, so the result outlives the module. A resource that is not found
    // gives an empty string, which the tests catch by its size.
    std::string Resource(LPCSTR name, LPCSTR type) const
    {
        HRSRC found = FindResourceA(m_module, name, type);
        HGLOBAL loaded = found != nullptr ? LoadResource(m_module, found) : nullptr;
        const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : "";
        return std::string(bytes, found != nullptr ? SizeofResource(m_module, found) : 0);
    }

private:
    HMODULE m_module;
};

IconPicture DemoIcon(int id, int size)
{
    DemoModule module;
    return PictureOfResourceIcon(module.Get(), id, size);
}

// The dialog manager's units for the template's font (8-point MS Sans Serif) at a DPI: the
// average letter width and the letter height.
SIZE DialogBaseUnits(int dpi)
{
    // A negative height asks for the letter height without the leading above it; 8 points at 96
    // DPI are 10.67 pixels, which MulDiv rounds to 11.
    HFONT font = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SIZE letters{};
    const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32A(dc, kLetters, 52, &letters);
    // A font still selected into a device context must not be deleted, so the old one goes back
    // first.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    // The width of all 52 letters over 26 is twice the average; adding 1 and halving rounds it. A
    // total of 338 gives 13, then 7.
    return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

// A horizontal unit is a quarter of the letter width, a vertical one an eighth of the height. With
// a base of 6 by 13, 288 by 62 units become 432 by 101 pixels, the height rounded from 100.75.
RECT FromDialogUnits(RECT units, SIZE base)
{
    return {MulDiv(units.left, base.cx, 4), MulDiv(units.top, base.cy, 8),
            MulDiv(units.right, base.cx, 4), MulDiv(units.bottom, base.cy, 8)};
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// The DPI setting must be in place before the demo starts, since the demo reads it then; the
// optional holds the start back until SetUp has set it. Members are destroyed in reverse order, so
// m_demo goes before m_setting.
class DemoAtDpi : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_setting.Set());
        m_demo.emplace();
        ASSERT_TRUE(m_demo->Started());
        MoveMouseTo({1, 1});
        SetForegroundWindow(m_demo->Dialog());
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == m_demo->Dialog(); }, 15000));
        // The icon tests read pixels from the screen, so drawing must have finished.
        ASSERT_TRUE(WaitUntilDrawn(m_demo->Dialog())) << "the dialog never settled on the screen";
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown also after a fatal failure in SetUp, when m_demo may be empty
        // or not started.
        if (m_demo && m_demo->Started())
        {
            PostMessageA(m_demo->Dialog(), WM_COMMAND, IDCANCEL, 0);
            m_demo->WaitForExit(15000);
        }
    }

    ScopedLogPixels m_setting{static_cast<DWORD>(GetParam())};
    std::optional<DemoProcess> m_demo;
};

std::string DpiName(const ::testing::TestParamInfo<int>& info)
{
    return "Dpi" + std::to_string(info.param);
}
} // namespace

TEST_P(DemoAtDpi, DialogAndButtonsAreTheTemplatesInTheFontForTheDpi)
{
    // The expected sizes come from a font measured here, not from the dialog, so a dialog laid out
    // with other letter sizes fails.
    const SIZE base = DialogBaseUnits(GetParam());
    RECT client;
    GetClientRect(m_demo->Dialog(), &client);
    EXPECT_EQ(Text(client), Text(FromDialogUnits({0, 0, 288, 62}, base)));
    const struct
    {
        int id;
        RECT units;
    } buttons[] = {{1000, {0, 0, 76, 35}},
                   {1001, {76, 0, 152, 35}},
                   {1004, {152, 0, 228, 35}},
                   {1, {228, 0, 288, 35}}};
    for (const auto& b : buttons)
    {
        RECT r;
        GetWindowRect(m_demo->Control(b.id), &r);
        MapWindowPoints(nullptr, m_demo->Dialog(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(Text(r), Text(FromDialogUnits(b.units, base))) << "button " << b.id;
    }
}

TEST_P(DemoAtDpi, CaptionShowsTheAppIconsOwnImageForTheSmallSizeAtTheDpi)
{
    // The system's small icon: 16 pixels at 96 DPI, scaled with it.
    const int small = MulDiv(16, GetParam(), 96);
    RECT window, client;
    GetWindowRect(m_demo->Dialog(), &window);
    GetClientRect(m_demo->Dialog(), &client);
    MapWindowPoints(m_demo->Dialog(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    // The strip ends where the client area begins, which is why the client rectangle was mapped to
    // screen coordinates first.
    ScreenCapture caption({window.left, window.top, window.right, client.top});
    const IconPicture own = DemoIcon(128, small);
    ASSERT_EQ(own.size, small);
    EXPECT_TRUE(Shows(caption, own)) << "icon 128 at " << small << " pixels not in the caption";
}

TEST_P(DemoAtDpi, EachButtonShowsItsIconsOwnImageAtTheSizeForTheDpi)
{
    // This gives 32, 40, 48 and 64 pixels for the four DPIs.
    const int size = MulDiv(32, GetParam(), 96);
    for (const auto& [id, iconId] : {std::pair{1000, 134}, {1001, 132}, {1004, 135}, {1, 133}})
    {
        const IconPicture own = DemoIcon(iconId, size);
        ASSERT_EQ(own.size, size);
        EXPECT_TRUE(Shows(ScreenCapture::OfWindow(m_demo->Control(id)), own))
            << "icon " << iconId << " at " << size << " pixels not on button " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoAtDpi, ::testing::Values(96, 120, 144, 192), DpiName);

TEST(DemoIcons, EveryIconCarriesAnImageOfItsOwnForEachSizeFrom16To64)
{
    DemoModule module;
    // Just the sizes the tests above ask for: 16, 20, 24 and 32 in the caption, 32, 40, 48 and 64
    // on the buttons.
    const int kSizes[] = {16, 20, 24, 32, 40, 48, 64};
    for (int id : {128, 132, 133, 134, 135})
    {
        SCOPED_TRACE("icon " + std::to_string(id));
        const std::string group =
            module.Resource(MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
        ASSERT_GE(group.size(), 6u);
        const auto* directory = reinterpret_cast<const BYTE*>(group.data());
        for (int size : kSizes)
        {
            // The image the system would take for this size, read from its own header.
            const int image = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory), TRUE, size,
                                                          size, LR_DEFAULTCOLOR);
            const std::string bits = module.Resource(MAKEINTRESOURCEA(image), MAKEINTRESOURCEA(3));
            ASSERT_GE(bits.size(), sizeof(BITMAPINFOHEADER)) << size;
            const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bits.data());
            // The lookup settles for the closest image when there is no exact one, so only the
            // chosen image's own width shows that a size is missing.
            EXPECT_EQ(header->biWidth, size) << "no image of its own at " << size;
            // An icon's bitmap header counts the colour rows and the mask rows together: 96 for a
            // 48-pixel image.
            EXPECT_EQ(header->biHeight, 2 * size) << "colour and mask at " << size;
        }
    }
}

TEST(DemoManifest, AsksForPerMonitorDpiV2ThenV1AndTheOlderFormForOlderSystems)
{
    // Type 24 is a manifest, and id 1 is the one the system reads when it starts a program.
    const std::string manifest = DemoModule().Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_FALSE(manifest.empty()) << "no manifest resource";
    const std::string settings = "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">";
    const std::string aware = "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                              "WindowsSettings\">true/pm</dpiAware>";
    // Windows takes the first name in the list that it knows, so V2 must stand before V1.
    const std::string awareness = "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                                  "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>";
    const std::size_t at = manifest.find(settings);
    ASSERT_NE(at, std::string::npos) << manifest;
    // Searching from at and cutting out that stretch makes sure the settings stand inside this one
    // element, not elsewhere in the manifest.
    const std::size_t end = manifest.find("</application>", at);
    ASSERT_NE(end, std::string::npos) << manifest;
    const std::string inside = manifest.substr(at, end - at);
    EXPECT_NE(inside.find("<windowsSettings>"), std::string::npos) << inside;
    EXPECT_NE(inside.find(aware), std::string::npos) << inside;
    EXPECT_NE(inside.find(awareness), std::string::npos) << inside;
}
