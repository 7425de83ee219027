// zova_about_bench: what the About window costs in a real window. Opening
// it (About, the thread, the window and the decoding of its 51 pictures)
// is timed from the call until the window is made, best of several; then
// the About thread's processor time is read over 10 s of the window's life,
// 40 timer ticks a second, each one logo frame and every 50th the footer.
// Beside it, the same 10 s of a window of the bench's own with the same
// timer and no drawing. The aims are 50 ms for the opening and 5 ms of the
// thread's time for a second. Needs a display: make bench runs under the
// session's Xvfb.
#include <windows.h>

#include <cstdio>

#include "about_screen.h"
#include "crash_report.h"
#include "timing.h"

namespace {

using AboutFn = int32_t(__stdcall*)(void*, const char*, const char*, const char*, const char*);

constexpr int kOpenings = 5;
constexpr DWORD kLifeMs = 10000;

HWND WaitForWindow(DWORD ms) {
    const DWORD start = GetTickCount();
    HWND window = nullptr;
    while ((window = zova_host::FindAboutWindow()) == nullptr && GetTickCount() - start < ms) Sleep(0);
    if (window != nullptr) SendMessageW(window, WM_NULL, 0, 0);  // back once it is made
    return window;
}

void CloseAbout(HWND window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    const DWORD start = GetTickCount();
    while (zova_host::FindAboutWindow() != nullptr && GetTickCount() - start < 5000) Sleep(5);
}

double ThreadSeconds(HANDLE thread) {
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(thread, &created, &ended, &kernel, &user)) return -1;
    const auto ticks = [](const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) * 1e-7;
}

// The baseline: a window of the bench's own on a thread of its own, with
// the same 25 ms timer and a message loop, that draws nothing: what the
// platform charges for the ticks themselves.
LRESULT CALLBACK IdleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) return 0;
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

volatile HWND idleWindow = nullptr;

DWORD WINAPI IdleThread(void*) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = IdleProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"zova bench idle";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 480,
                                  320, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetTimer(window, 1, 25, nullptr);
    idleWindow = window;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

// Processor seconds of `thread` over `ms` of wall time, per wall second.
double ThreadLoad(HANDLE thread, DWORD ms) {
    const double cpuStart = ThreadSeconds(thread);
    const double wallStart = bench::Now();
    Sleep(ms);
    return (ThreadSeconds(thread) - cpuStart) / (bench::Now() - wallStart);
}

}  // namespace

int main() {
    zova_crash::InstallCrashReport();
    HMODULE engine = LoadLibraryW(L"ZOVA32.dll");
    auto about = engine ? reinterpret_cast<AboutFn>(reinterpret_cast<void*>(GetProcAddress(engine, "About"))) : nullptr;
    if (about == nullptr) {
        std::fprintf(stderr, "zova_about_bench: cannot load ZOVA32.dll\n");
        return 1;
    }
    double bestOpening = 1e30;
    for (int i = 0; i < kOpenings; ++i) {
        const double start = bench::Now();
        about(nullptr, "Bench", nullptr, nullptr, nullptr);
        HWND window = WaitForWindow(5000);
        const double took = bench::Now() - start;
        if (window == nullptr) {
            std::fprintf(stderr, "zova_about_bench: no About window (is there a display?)\n");
            return 1;
        }
        if (took < bestOpening) bestOpening = took;
        CloseAbout(window);
    }

    about(nullptr, "Bench", nullptr, nullptr, nullptr);
    HWND window = WaitForWindow(5000);
    HANDLE thread = window ? OpenThread(THREAD_QUERY_INFORMATION, FALSE, GetWindowThreadProcessId(window, nullptr))
                           : nullptr;
    if (thread == nullptr) {
        std::fprintf(stderr, "zova_about_bench: cannot watch the About thread\n");
        return 1;
    }
    const double load = ThreadLoad(thread, kLifeMs);
    CloseAbout(window);
    CloseHandle(thread);

    HANDLE idle = CreateThread(nullptr, 0, IdleThread, nullptr, 0, nullptr);
    while (idleWindow == nullptr) Sleep(1);
    const double idleLoad = ThreadLoad(idle, kLifeMs);
    PostMessageW(idleWindow, WM_CLOSE, 0, 0);
    WaitForSingleObject(idle, 5000);
    CloseHandle(idle);

    std::printf("\nAbout window in a real window: best of %d openings; then %u s of its life, and of an idle\n"
                "window with the same 25 ms timer (the platform's share)\n", kOpenings, unsigned(kLifeMs / 1000));
    std::printf("  opening: About to a made window    %8.3f ms   aim under 50 ms\n", bestOpening * 1e3);
    std::printf("  About thread, per second of life   %8.3f ms   aim under 5 ms\n", load * 1e3);
    std::printf("  idle timer thread, per second      %8.3f ms\n", idleLoad * 1e3);
    FreeLibrary(engine);
    return 0;
}
