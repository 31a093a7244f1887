/*
 * Reads from Windows what the controls need to draw: the DPI, the colour scheme and the system
 * colours. Choices made for a top-level window are stored as window properties on it, and a child
 * finds them by going up to its root, so dialog and controls agree without sharing an object.
 * ColourSchemeFor combines that opt-in with the user's settings, and AllowDarkMode uses the
 * outcome to keep the frame in step. Functions that some Windows releases lack are looked up by
 * name at run time, with a fallback or no action where they are absent.
 */
#include <pathpicker/framework/SystemLook.h>

#include <pathpicker/framework/DpiRescale.h>

#include <memory>
#include <type_traits>

namespace pathpicker
{
namespace
{
constexpr LPCWSTR kDarkModeProperty = L"PathPicker.DarkMode";
constexpr LPCWSTR kLayoutDpiProperty = L"PathPicker.LayoutDpi";
// Set while the window manager has been asked for a dark frame, so that it is asked for the
// light one again only then: a window never dark sees no call.
constexpr LPCWSTR kDarkFrameProperty = L"PathPicker.DarkFrame";

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

GetDpiForWindowFn FindGetDpiForWindow()
{
    // user32 is already loaded, since this code calls it directly. GetModuleHandleW adds no
    // reference, so there is nothing to free.
    HMODULE hUser = ::GetModuleHandleW(L"user32.dll");
    if (hUser == nullptr)
        return nullptr;
    return reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(hUser, "GetDpiForWindow")));
}

using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
constexpr DWORD kDwmUseImmersiveDarkMode = 20;
constexpr DWORD kDwmUseImmersiveDarkModeBefore20H1 = 19;

// Lets unique_ptr free the module on each way out of a function; it does not call this for a null
// handle.
struct LibraryRelease
{
    void operator()(HMODULE hModule) const { ::FreeLibrary(hModule); }
};
using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryRelease>;

Colour SysColour(int index)
{
    return static_cast<Colour>(::GetSysColor(index));
}
} // namespace

// Tries the sources in order of trust in the window's own layout: the stored property, then the
// system's answer, then the device context. A null window skips the first two and reads the
// screen's DC. The result is never 0, so callers can divide by it.
UINT WindowDpi(HWND hwnd)
{
    HWND hwndTop = hwnd != nullptr ? ::GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (hwndTop != nullptr)
        if (const auto laidOut =
                reinterpret_cast<UINT_PTR>(::GetPropW(hwndTop, kLayoutDpiProperty)))
            return static_cast<UINT>(laidOut);
    // Looked up once, at the first call, and kept even when null, so an older system is not
    // searched again.
    static const GetDpiForWindowFn getDpiForWindow = FindGetDpiForWindow();
    if (hwnd != nullptr && getDpiForWindow != nullptr)
    {
        const UINT dpi = getDpiForWindow(hwnd);
        if (dpi != 0)
            return dpi;
    }
    HDC hdc = ::GetDC(hwnd);
    if (hdc == nullptr)
        return kBaseDpi;
    const int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(hwnd, hdc);
    return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

void SetLayoutDpi(HWND hwndTopLevel, UINT nDpi)
{
    // The number itself is stored in the handle, so no memory has to be freed. A stored 0 would
    // read back like a missing property, which is why 0 removes it.
    if (nDpi != 0)
        ::SetPropW(hwndTopLevel, kLayoutDpiProperty, reinterpret_cast<HANDLE>(UINT_PTR{nDpi}));
    else
        ::RemovePropW(hwndTopLevel, kLayoutDpiProperty);
}

bool IsHighContrastOn()
{
    HIGHCONTRASTW hc{};
    // The call checks this size and fails without it.
    hc.cbSize = sizeof(hc);
    return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0) != FALSE &&
           (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool AppsUseDarkTheme()
{
    // Starts as light. A missing value, or one that is not a DWORD, makes the call fail, and the
    // status test then gives false.
    DWORD value = 1;
    DWORD size = sizeof(value);
    const LSTATUS status = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    return status == ERROR_SUCCESS && value == 0;
}

ColourScheme CurrentColourScheme(bool bDarkAllowed)
{
    // Asked first, so that high contrast wins even in a window that allows dark mode.
    if (IsHighContrastOn())
        return ColourScheme::HighContrast;
    if (bDarkAllowed && AppsUseDarkTheme())
        return ColourScheme::Dark;
    return ColourScheme::Classic;
}

// May be called again after the user changes theme: the scheme is worked out afresh, and the frame
// is touched only when dark or light has changed since the last request.
void AllowDarkMode(HWND hwndTopLevel, bool bAllow)
{
    if (bAllow)
        ::SetPropW(hwndTopLevel, kDarkModeProperty, reinterpret_cast<HANDLE>(1));
    else
        ::RemovePropW(hwndTopLevel, kDarkModeProperty);
    // Must follow the property change above, because ColourSchemeFor reads that property back
    // through IsDarkModeAllowed.
    const bool bDark = ColourSchemeFor(hwndTopLevel) == ColourScheme::Dark;
    const bool bWasDark = ::GetPropW(hwndTopLevel, kDarkFrameProperty) != nullptr;
    if (bDark == bWasDark)
        return;
    SetDarkFrame(hwndTopLevel, bDark);
    // Records what was asked for, whatever SetDarkFrame returned, so a system that takes neither
    // attribute is not asked again at each call.
    if (bDark)
        ::SetPropW(hwndTopLevel, kDarkFrameProperty, reinterpret_cast<HANDLE>(1));
    else
        ::RemovePropW(hwndTopLevel, kDarkFrameProperty);
}

bool SetDarkFrame(HWND hwndTopLevel, bool bDark)
{
    // Holds the library until the function returns; setAttribute points into it and must not be
    // kept longer.
    const Library dwm(::LoadLibraryW(L"dwmapi.dll"));
    if (!dwm)
        return false;
    const auto setAttribute = reinterpret_cast<DwmSetWindowAttributeFn>(
        reinterpret_cast<void*>(::GetProcAddress(dwm.get(), "DwmSetWindowAttribute")));
    if (setAttribute == nullptr)
        return false;
    const BOOL value = bDark ? TRUE : FALSE;
    // The newer number goes first, and the older one is tried only if that is refused.
    for (DWORD attribute : {kDwmUseImmersiveDarkMode, kDwmUseImmersiveDarkModeBefore20H1})
        if (SUCCEEDED(setAttribute(hwndTopLevel, attribute, &value, sizeof(value))))
            return true;
    return false;
}

// Goes up to the root window, so a control gets the answer of its dialog. A null window counts as
// not allowed.
bool IsDarkModeAllowed(HWND hwnd)
{
    HWND hwndTop = hwnd != nullptr ? ::GetAncestor(hwnd, GA_ROOT) : nullptr;
    return hwndTop != nullptr && ::GetPropW(hwndTop, kDarkModeProperty) != nullptr;
}

ColourScheme ColourSchemeFor(HWND hwnd)
{
    return CurrentColourScheme(IsDarkModeAllowed(hwnd));
}

SystemColours CurrentSystemColours()
{
    // Each field that Palette.h gives a default is overwritten here, so a field added there needs
    // its line here too.
    SystemColours colours;
    colours.face = SysColour(COLOR_BTNFACE);
    colours.text = SysColour(COLOR_BTNTEXT);
    colours.grayText = SysColour(COLOR_GRAYTEXT);
    colours.window = SysColour(COLOR_WINDOW);
    colours.windowText = SysColour(COLOR_WINDOWTEXT);
    colours.highlight = SysColour(COLOR_HIGHLIGHT);
    colours.highlightText = SysColour(COLOR_HIGHLIGHTTEXT);
    colours.hotLight = SysColour(COLOR_HOTLIGHT);
    colours.shadow = SysColour(COLOR_BTNSHADOW);
    colours.light = SysColour(COLOR_BTNHIGHLIGHT);
    return colours;
}
} // namespace pathpicker

namespace pathpicker
{
namespace
{
// Gives null where user32 has no such export, so the result must be tested before it is called. Fn
// has to match the function's real signature, as the cast through void* checks nothing.
template <class Fn> Fn FindUser32(const char* name)
{
    HMODULE hUser = ::GetModuleHandleW(L"user32.dll");
    if (hUser == nullptr)
        return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(hUser, name)));
}
} // namespace

int SystemMetricForDpi(int index, UINT dpi)
{
    using Fn = int(WINAPI*)(int, UINT);
    static const Fn getSystemMetricsForDpi = FindUser32<Fn>("GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi != nullptr)
        return getSystemMetricsForDpi(index, dpi);
    // GetSystemMetrics takes no DPI, so its result is rescaled from the screen's DPI, which
    // WindowDpi gives for a null window.
    return RescaleForDpi(::GetSystemMetrics(index), static_cast<int>(WindowDpi(nullptr)),
                         static_cast<int>(dpi));
}

void LeaveDialogDpiChangesToOwnHandler(HWND hDlg)
{
    using Fn = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    static const Fn setDialogDpiChangeBehavior = FindUser32<Fn>("SetDialogDpiChangeBehavior");
    // The first DDC_DISABLE_ALL is the mask of flags to change and the second their new values, so
    // all of them are switched on.
    if (setDialogDpiChangeBehavior != nullptr)
        setDialogDpiChangeBehavior(hDlg, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
}
} // namespace pathpicker
