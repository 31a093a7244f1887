/*
 * Proves that this session can create and destroy a bare top-level window.
 */
#include <windows.h>
#include <gtest/gtest.h>
TEST(Smoke, MakesAWindow)
{
    HWND h = CreateWindowExA(0, "STATIC", "x", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    DestroyWindow(h);
}
