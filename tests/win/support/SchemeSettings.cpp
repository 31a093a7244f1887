#include "tests/win/support/SchemeSettings.h"

namespace pp::test
{
namespace
{
using SystemParametersInfoFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
SystemParametersInfoFn g_realSystemParametersInfo = nullptr;

BOOL WINAPI HighContrastSystemParametersInfo(UINT action, UINT param, PVOID data, UINT flags)
{
    const BOOL result = g_realSystemParametersInfo(action, param, data, flags);
    if (action == SPI_GETHIGHCONTRAST && result && data != nullptr)
        static_cast<HIGHCONTRASTW*>(data)->dwFlags |= HCF_HIGHCONTRASTON;
    return result;
}

bool SetHighContrast(bool bOn)
{
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0);
    hc.dwFlags =
        bOn ? (hc.dwFlags | HCF_HIGHCONTRASTON) : (hc.dwFlags & ~DWORD(HCF_HIGHCONTRASTON));
    hc.lpszDefaultScheme = nullptr;
    return SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof hc, &hc, SPIF_SENDCHANGE) != FALSE;
}

BOOL CALLBACK TellOfHighContrast(HWND hwnd, LPARAM)
{
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == GetCurrentProcessId())
        SendMessageW(hwnd, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    return TRUE;
}

// What the system sends when high contrast is turned on or off, sent where the stand-in is seen:
// this process's top-level windows.
void TellThisProcessOfHighContrast()
{
    EnumWindows(TellOfHighContrast, 0);
}

const char kPersonalize[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
} // namespace

const std::vector<std::pair<int, COLORREF>>& HighContrastBlack()
{
    static const std::vector<std::pair<int, COLORREF>> scheme = {
        {COLOR_BTNFACE, RGB(0, 0, 0)},         {COLOR_BTNTEXT, RGB(255, 255, 255)},
        {COLOR_WINDOW, RGB(0, 0, 0)},          {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
        {COLOR_GRAYTEXT, RGB(63, 242, 63)},    {COLOR_HOTLIGHT, RGB(255, 255, 0)},
        {COLOR_HIGHLIGHT, RGB(26, 235, 255)},  {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)}, {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_3DLIGHT, RGB(255, 255, 255)},   {COLOR_3DDKSHADOW, RGB(128, 128, 128)},
    };
    return scheme;
}

SystemColoursSet::SystemColoursSet(const std::vector<std::pair<int, COLORREF>>& scheme)
{
    std::vector<COLORREF> wanted;
    for (const auto& [index, colour] : scheme)
    {
        m_indexes.push_back(index);
        m_saved.push_back(GetSysColor(index));
        wanted.push_back(colour);
    }
    m_bSet = SetSysColors(int(m_indexes.size()), m_indexes.data(), wanted.data()) != FALSE;
}

SystemColoursSet::~SystemColoursSet()
{
    if (m_bSet)
        SetSysColors(int(m_indexes.size()), m_indexes.data(), m_saved.data());
}

HighContrastOn::HighContrastOn()
{
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0);
    m_bWasOn = (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
    m_bSetForReal = m_bWasOn || SetHighContrast(true);
    if (m_bSetForReal)
        return;
    m_hook.emplace("user32.dll", "SystemParametersInfoW",
                   reinterpret_cast<const void*>(&HighContrastSystemParametersInfo));
    g_realSystemParametersInfo = m_hook->Original<SystemParametersInfoFn>();
    TellThisProcessOfHighContrast();
}

HighContrastOn::~HighContrastOn()
{
    if (m_bSetForReal && !m_bWasOn)
        SetHighContrast(false);
    if (!m_hook)
        return;
    m_hook.reset();
    TellThisProcessOfHighContrast();
}

AppsTheme::AppsTheme(std::optional<DWORD> value)
{
    RegCreateKeyExA(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                    &m_hKey, nullptr);
    DWORD saved = 0, size = sizeof saved, type = 0;
    if (RegQueryValueExA(m_hKey, "AppsUseLightTheme", nullptr, &type,
                         reinterpret_cast<BYTE*>(&saved), &size) == ERROR_SUCCESS &&
        type == REG_DWORD)
        m_saved = saved;
    Write(value);
}

AppsTheme::~AppsTheme()
{
    Write(m_saved);
    RegCloseKey(m_hKey);
}

void AppsTheme::Write(std::optional<DWORD> value)
{
    if (value)
        RegSetValueExA(m_hKey, "AppsUseLightTheme", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&*value), sizeof *value);
    else
        RegDeleteValueA(m_hKey, "AppsUseLightTheme");
}
} // namespace pp::test
