// A second process for the About window's process tests. It loads ZOVA32
// itself (it does not link it) and then, by its first argument:
//   title        About with no title; prints the title the window holds
//   free-open    frees the library with the window open, then closes the
//                window; prints "freed", "window-open", "closed", "unloaded"
//                as each step is seen
//   exit-open    ends the process with the window open
//   bad-parent   About with an owner that is no window: no window can be
//                made; prints "thread-ended" when the library can go
//   footer-link  clicks the footer and prints how much of the heading is
//                drawn (its non-black pixels)
// Exit code 0 when every step went as it should.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "about_screen.h"
#include "crash_report.h"

namespace {

using AboutFn = int32_t(__stdcall*)(void*, const char*, const char*, const char*, const char*);

template <typename Done>
bool WaitFor(Done done, DWORD ms = 5000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(5);
    }
    return true;
}

HWND WaitForWindow() {
    HWND window = nullptr;
    WaitFor([&] { return (window = zova_host::FindAboutWindow()) != nullptr; });
    // Found while still being created: a sent message comes back once its
    // thread has made it and entered its loop.
    if (window != nullptr) SendMessageW(window, WM_NULL, 0, 0);
    return window;
}

void Say(const char* step) {
    std::printf("%s\n", step);
    std::fflush(stdout);
}

bool Unloaded() { return GetModuleHandleW(L"ZOVA32.dll") == nullptr; }

int Title(AboutFn about) {
    about(nullptr, nullptr, nullptr, nullptr, nullptr);
    HWND window = WaitForWindow();
    if (window == nullptr) return 1;
    const auto* title = reinterpret_cast<const wchar_t*>(GetWindowLongPtrW(window, 0) + 4);
    char text[128];
    WideCharToMultiByte(CP_UTF8, 0, title, -1, text, sizeof text, nullptr, nullptr);
    Say(text);
    SendMessageW(window, WM_CLOSE, 0, 0);
    return 0;
}

int FreeOpen(HMODULE engine, AboutFn about) {
    about(nullptr, "Unloading", nullptr, nullptr, nullptr);
    HWND window = WaitForWindow();
    if (window == nullptr) return 1;
    if (!FreeLibrary(engine)) return 2;
    Say("freed");
    // The window lives on with the library its thread holds.
    SendMessageW(window, WM_TIMER, 1, 0);
    if (!IsWindow(window) || Unloaded()) return 3;
    Say("window-open");
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (!WaitFor([&] { return !IsWindow(window); })) return 4;
    Say("closed");
    if (!WaitFor(Unloaded)) return 5;
    Say("unloaded");
    return 0;
}

int ExitOpen(AboutFn about) {
    about(nullptr, "Exiting", nullptr, nullptr, nullptr);
    if (WaitForWindow() == nullptr) return 1;
    Say("exiting");
    ExitProcess(0);
}

int BadParent(HMODULE engine, AboutFn about) {
    about(reinterpret_cast<void*>(0x7FFF1234), "No owner", nullptr, nullptr, nullptr);
    // The thread, which holds the library, must end: then the library goes
    // with this process's own reference.
    if (!FreeLibrary(engine)) return 2;
    if (!WaitFor(Unloaded)) return 3;
    Say("thread-ended");
    return zova_host::FindAboutWindow() == nullptr ? 0 : 4;
}

int FooterLink(AboutFn about) {
    about(nullptr, "Later process", nullptr, nullptr, nullptr);
    HWND window = WaitForWindow();
    if (window == nullptr) return 1;
    // The heading (processor name, white) at (30, 150) in the 12-point bold
    // font: some of its 200 x 20 pixels are not black once it is painted.
    int drawn = 0;
    WaitFor([&] {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        HDC dc = GetDC(window);
        drawn = 0;
        for (int y = 150; y < 170; ++y) {
            for (int x = 30; x < 230; ++x) drawn += (GetPixel(dc, x, y) & 0xFFFFFF) != 0;
        }
        ReleaseDC(window, dc);
        return drawn > 0;
    }, 3000);
    std::printf("heading %d\n", drawn);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(240, 300));
    SendMessageW(window, WM_NULL, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    return WaitFor([&] { return !IsWindow(window); }) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    if (argc < 2) return 9;
    HMODULE engine = LoadLibraryW(L"ZOVA32.dll");
    if (engine == nullptr) return 8;
    auto about = reinterpret_cast<AboutFn>(reinterpret_cast<void*>(GetProcAddress(engine, "About")));
    if (about == nullptr) return 7;
    const char* mode = argv[1];
    if (std::strcmp(mode, "title") == 0) return Title(about);
    if (std::strcmp(mode, "free-open") == 0) return FreeOpen(engine, about);
    if (std::strcmp(mode, "exit-open") == 0) return ExitOpen(about);
    if (std::strcmp(mode, "bad-parent") == 0) return BadParent(engine, about);
    if (std::strcmp(mode, "footer-link") == 0) return FooterLink(about);
    return 9;
}
