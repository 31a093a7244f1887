// The real pathpicker.exe started at 96, 120, 144 and 192 DPI.
#include "tests/win/support/DemoProcess.h"
#include "tests/win/support/DpiSetting.h"
#include "tests/win/support/ScreenCapture.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace pp::test;

TEST(DemoDpiProbe, Measure)
{
    for (DWORD dpi : {96u, 120u, 144u, 192u})
    {
        ScopedLogPixels setting(dpi);
        ASSERT_TRUE(setting.Set());
        DemoProcess demo;
        ASSERT_TRUE(demo.Started());
        RECT w, c;
        GetWindowRect(demo.Dialog(), &w);
        GetClientRect(demo.Dialog(), &c);
        using Fn = UINT(WINAPI*)(HWND);
        auto f = reinterpret_cast<Fn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32"), "GetDpiForWindow")));
        using Fm = int(WINAPI*)(int, UINT);
        auto m = reinterpret_cast<Fm>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("user32"), "GetSystemMetricsForDpi")));
        printf("dpi %lu window %ldx%ld client %ldx%ld dpiForWindow %u icon %d small %d\n", dpi,
               w.right - w.left, w.bottom - w.top, c.right, c.bottom, f ? f(demo.Dialog()) : 0,
               m ? m(SM_CXICON, dpi) : -1, m ? m(SM_CXSMICON, dpi) : -1);
        for (int id : {1000, 1001, 1004, 1, 1012, 1013})
        {
            RECT r;
            GetWindowRect(demo.Control(id), &r);
            MapWindowPoints(nullptr, demo.Dialog(), reinterpret_cast<POINT*>(&r), 2);
            printf("  %d: %ld %ld %ld %ld\n", id, r.left, r.top, r.right, r.bottom);
        }
        using Fa = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
        auto fa = reinterpret_cast<Fa>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("user32"), "GetWindowDpiAwarenessContext")));
        using Fg = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
        auto fg = reinterpret_cast<Fg>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("user32"), "GetAwarenessFromDpiAwarenessContext")));
        if (fa && fg)
            printf("awareness %d ctx %p\n", (int)fg(fa(demo.Dialog())), (void*)fa(demo.Dialog()));
        PostMessageA(demo.Dialog(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(demo.WaitForExit(15000));
    }
}
