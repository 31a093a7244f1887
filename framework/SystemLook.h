#pragma once

#include <windows.h>

#include <pathpicker/framework/DpiScale.h>
#include <pathpicker/framework/Palette.h>

namespace pathpicker
{
// The DPI a window is drawn at: the DPI its top-level window was last laid out for after a
// WM_DPICHANGED (SetLayoutDpi), else GetDpiForWindow where the system has it (Windows 10 1607
// and later), else the LOGPIXELSY of the window's DC. A null window gives the screen's.
UINT WindowDpi(HWND hwnd);

// Said by a top-level window that has laid itself out for a new DPI, before it tells its
// children: they draw at it even where the system still reports the old one (a WM_DPICHANGED
// sent by a program, or a system that tells children late). 0 forgets it.
void SetLayoutDpi(HWND hwndTopLevel, UINT nDpi);

// Whether the user has high contrast on (SPI_GETHIGHCONTRAST, HCF_HIGHCONTRASTON).
bool IsHighContrastOn();

// Whether the user's programs are asked to use the dark theme (the AppsUseLightTheme value
// under HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize is 0). Absent: no.
bool AppsUseDarkTheme();

// The scheme a control draws in: high contrast when it is on; dark when the caller asked for
// it (bDarkAllowed) and the user's programs use the dark theme; classic otherwise.
ColourScheme CurrentColourScheme(bool bDarkAllowed);

// Dark mode is opt-in per top-level window: a dialog that allows it (and its controls) draws
// dark when the user's programs use the dark theme. Kept as a property of the window; the
// window's frame is asked to be dark or light to match (SetDarkFrame). Call it before the
// controls build their look (CDialog::EnableDarkMode does, before OnInitDialog).
void AllowDarkMode(HWND hwndTopLevel, bool bAllow);
bool IsDarkModeAllowed(HWND hwnd);

// Asks the window manager for a dark frame (caption and borders) on a top-level window, or
// for the light one again: DWMWA_USE_IMMERSIVE_DARK_MODE (20), or 19 where a Windows 10 build
// before 20H1 knows only that. dwmapi is looked up at each call, so the program starts without
// it. False when neither attribute is taken.
bool SetDarkFrame(HWND hwndTopLevel, bool bDark);

// The scheme a control in this window draws in now; what each control calls when it builds
// its look.
ColourScheme ColourSchemeFor(HWND hwnd);

// The system colours now, for the palette rule.
SystemColours CurrentSystemColours();
} // namespace pathpicker

namespace pathpicker
{
// A system metric (SM_CXICON ...) at a DPI: GetSystemMetricsForDpi where the system has it
// (Windows 10 1607 and later), else the metric at the system's DPI rescaled to this one.
int SystemMetricForDpi(int index, UINT dpi);

// Tells the dialog manager to leave a dialog's DPI changes to the dialog's own handler (no
// resize, no font, no relayout of its own: SetDialogDpiChangeBehavior, Windows 10 1703 and
// later); where the system has no such call it scales no dialog anyway.
void LeaveDialogDpiChangesToOwnHandler(HWND hDlg);
} // namespace pathpicker
