// What the work and its caller get from the apartment, for each COM state of the caller's
// thread: the work's own apartment, its answer or its exception, and a WM_QUIT kept.
#include <pathpicker/picker/CDialogApartment.h>

#include <gtest/gtest.h>

#include <objbase.h>

#include <stdexcept>
#include <thread>

namespace
{
// COINIT_MULTITHREADED is 0.
constexpr DWORD kNoCom = ~DWORD{0};

// On a fresh thread in the given state, as a COINIT_ model or kNoCom.
template <typename Body> void OnThreadWithCom(DWORD model, Body body)
{
    std::thread caller(
        [&]
        {
            const bool initialised = model != kNoCom && SUCCEEDED(CoInitializeEx(nullptr, model));
            body();
            if (initialised)
                CoUninitialize();
        });
    caller.join();
}

APTTYPE ApartmentType()
{
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier)) ? type : APTTYPE_CURRENT;
}

const struct
{
    const char* label;
    DWORD model;
} kCallers[] = {
    {"a thread without COM", kNoCom},
    {"an apartment-threaded thread", COINIT_APARTMENTTHREADED},
    {"a multithreaded thread", COINIT_MULTITHREADED},
};

TEST(DialogApartment, WorkRunsInASingleThreadedApartmentAndItsAnswerComesBack)
{
    for (const auto& c : kCallers)
    {
        SCOPED_TRACE(c.label);
        OnThreadWithCom(c.model,
                        [&]
                        {
                            APTTYPE seen = APTTYPE_CURRENT;
                            const HRESULT hr = CDialogApartment::Run(nullptr,
                                                                     [&]
                                                                     {
                                                                         seen = ApartmentType();
                                                                         return E_ABORT;
                                                                     });
                            // The process's first one is its main apartment.
                            EXPECT_TRUE(seen == APTTYPE_STA || seen == APTTYPE_MAINSTA) << seen;
                            EXPECT_EQ(hr, E_ABORT);
                        });
    }
}

TEST(DialogApartment, ExceptionOfTheWorkReachesTheCallersThread)
{
    for (const auto& c : kCallers)
    {
        SCOPED_TRACE(c.label);
        OnThreadWithCom(c.model,
                        [&]
                        {
                            const APTTYPE before = ApartmentType();
                            EXPECT_THROW(CDialogApartment::Run(
                                             nullptr, [] { throw std::runtime_error("work"); }),
                                         std::runtime_error);
                            EXPECT_EQ(ApartmentType(), before);
                        });
    }
}

HANDLE g_hMarkerSeen = nullptr;

LRESULT CALLBACK MarkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        SetEvent(g_hMarkerSeen);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The caller's loop ends on it once the work is done, as after a modal dialog. A message
// posted after it, seen by a window of the caller's, shows the quit was taken from the queue.
TEST(DialogApartment, QuitPostedWhileTheWorkRunsIsKeptForTheCaller)
{
    g_hMarkerSeen = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(g_hMarkerSeen, nullptr);
    OnThreadWithCom(COINIT_MULTITHREADED,
                    [&]
                    {
                        WNDCLASSW wc{};
                        wc.lpfnWndProc = MarkerProc;
                        wc.hInstance = GetModuleHandleW(nullptr);
                        wc.lpszClassName = L"PpApartmentMarker";
                        RegisterClassW(&wc);
                        HWND marker = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0,
                                                      HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
                        ASSERT_NE(marker, nullptr);
                        const DWORD caller = GetCurrentThreadId();
                        DWORD waited = WAIT_FAILED;
                        CDialogApartment::Run(nullptr,
                                              [&]
                                              {
                                                  PostThreadMessageW(caller, WM_QUIT, 7, 0);
                                                  PostMessageW(marker, WM_APP, 0, 0);
                                                  waited =
                                                      WaitForSingleObject(g_hMarkerSeen, 20000);
                                              });
                        EXPECT_EQ(waited, WAIT_OBJECT_0) << "the caller's loop took no messages";
                        MSG msg{};
                        EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
                        EXPECT_EQ(msg.wParam, 7u);
                        DestroyWindow(marker);
                    });
    CloseHandle(g_hMarkerSeen);
}
} // namespace
