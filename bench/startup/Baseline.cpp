// The yardstick for the demo: its dialog template run by the system's own
// dialog box with system buttons, and nothing else.
#include <windows.h>

namespace
{
constexpr int kDialogTemplate = 102;

INT_PTR CALLBACK BaselineDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        {
            EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    return int(DialogBoxParamA(hInstance, MAKEINTRESOURCEA(kDialogTemplate), nullptr,
                               BaselineDialogProc, 0));
}
