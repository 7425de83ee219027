// The About window opened and closed 1,000 times in one process, then
// opened once more and ZOVA32 freed under it; run by about_stress_test with
// a time limit, since a free that hangs in the loader cannot be ended from
// inside the process. It loads ZOVA32 itself by full path (it links none of
// the engine), so the library can go when its last reference goes.
//
// It prints each step as it is seen and the probes of the process, and ends
// with 0 when every step went as it should; a failure is printed as
// "FAILED: " with the cycle and what went wrong, and the exit code names
// the stage.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "about_screen.h"
#include "child_process.h"
#include "crash_report.h"
#include "process_probes.h"

namespace {

using AboutFn = int32_t(__stdcall*)(void*, const char*, const char*, const char*, const char*);

// First windows of a process fill caches (fonts, the display's pictures)
// that stay: they come before the first probe.
constexpr int kWarmUpCycles = 5;
constexpr int kCycles = 1000;
constexpr DWORD kStepLimitMs = 5000;

enum Exit : int { kPassed = 0, kNoLibrary = 1, kWarmUpFailed = 2, kCyclesFailed = 3, kFreeFailed = 4 };

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// What went wrong in the step that failed, for the report.
char failure[200];

bool Fail(const char* what) {
    std::snprintf(failure, sizeof failure, "%s", what);
    return false;
}

bool Answers(HWND window, UINT message, WPARAM wParam = 0) {
    DWORD_PTR result;
    return SendMessageTimeoutW(window, message, wParam, 0, SMTO_NORMAL, kStepLimitMs, &result) != 0;
}

// The About window of this process once its thread has made it and entered
// its loop: it is found by its class while still inside CreateWindowEx, and
// a sent message comes back only after that.
HWND WaitForWindow() {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = zova_host::FindAboutWindow()) {
            if (!Answers(window, WM_NULL)) {
                Fail("the About window was made but its thread did not answer within 5 s");
                return nullptr;
            }
            return window;
        }
        if (GetTickCount() - start > kStepLimitMs) {
            Fail("no About window appeared within 5 s");
            return nullptr;
        }
        Sleep(1);
    }
}

// The window's own thread, opened while the window exists, so it cannot
// have ended yet.
HANDLE OpenWindowThread(HWND window) {
    const DWORD id = GetWindowThreadProcessId(window, nullptr);
    HANDLE thread = id != 0 ? OpenThread(SYNCHRONIZE, FALSE, id) : nullptr;
    if (thread == nullptr) Fail("the About window's thread could not be opened (the window went by itself?)");
    return thread;
}

// A paint and a timer tick (the first draws the footer too), as the window
// does on its own while it is shown.
bool Exercise(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    if (!Answers(window, WM_PAINT)) return Fail("the window did not answer WM_PAINT within 5 s");
    if (!Answers(window, WM_TIMER, 1)) return Fail("the window did not answer WM_TIMER within 5 s");
    return true;
}

// WM_CLOSE, then the end of the window's thread.
bool CloseAndWait(HWND window, HANDLE thread) {
    if (!Answers(window, WM_CLOSE)) return Fail("the window did not answer WM_CLOSE within 5 s");
    if (IsWindow(window)) return Fail("the window is still there after WM_CLOSE");
    if (WaitForSingleObject(thread, kStepLimitMs) != WAIT_OBJECT_0) {
        return Fail("the About thread did not end within 5 s after its window closed");
    }
    return true;
}

bool OpenAndClose(AboutFn about, int cycle) {
    char title[32];
    std::snprintf(title, sizeof title, "Cycle %d", cycle);
    if (about(nullptr, title, "Stress", nullptr, "stress.html") != 0) return Fail("About did not return 0");
    const HWND window = WaitForWindow();
    if (window == nullptr) return false;
    const HANDLE thread = OpenWindowThread(window);
    if (thread == nullptr) return false;
    const bool closed = Exercise(window) && CloseAndWait(window, thread);
    CloseHandle(thread);
    return closed;
}

bool Loaded(const wchar_t* name) { return GetModuleHandleW(name) != nullptr; }

bool WaitUntilUnloaded(const wchar_t* name) {
    for (DWORD start = GetTickCount(); Loaded(name);) {
        if (GetTickCount() - start > kStepLimitMs) return false;
        Sleep(5);
    }
    return true;
}

// The library freed with the window open: the free returns, the window
// lives on with the reference its thread holds, and when it closes the
// library goes with the thread.
bool FreeUnderTheWindow(HMODULE engine, AboutFn about) {
    if (about(nullptr, "Freed under the window", nullptr, nullptr, nullptr) != 0) {
        return Fail("About did not return 0");
    }
    const HWND window = WaitForWindow();
    if (window == nullptr) return false;
    const HANDLE thread = OpenWindowThread(window);
    if (thread == nullptr) return false;
    Say("freeing");
    const BOOL freed = FreeLibrary(engine);
    Say("freed");
    bool passed = false;
    if (!freed) {
        Fail("FreeLibrary failed");
    } else if (!Exercise(window)) {
        // failure says which message
    } else if (!IsWindow(window) || !Loaded(L"ZOVA32.dll")) {
        Fail("the window or the library went with the host's free");
    } else {
        Say("window-open");
        if (CloseAndWait(window, thread)) {
            Say("closed");
            if (!WaitUntilUnloaded(L"ZOVA32.dll")) {
                Fail("ZOVA32 was still loaded 5 s after the About thread ended");
            } else if (!WaitUntilUnloaded(L"Tovel32.dll")) {
                Fail("Tovel32 was still loaded 5 s after ZOVA32 went");
            } else {
                Say("unloaded");
                passed = true;
            }
        }
    }
    CloseHandle(thread);
    return passed;
}

int Report(const char* stage, Exit code) {
    std::printf("FAILED: %s: %s\n", stage, failure);
    std::fflush(stdout);
    return code;
}

}  // namespace

int main() {
    zova_crash::InstallCrashReport();
    // The display's pointer goes to a corner the centred window does not
    // cover, so no hover of it races with the messages sent here.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);

    const std::wstring path = zova_test::BesideThisProgram(L"ZOVA32.dll");
    HMODULE engine = LoadLibraryW(path.c_str());
    auto about = engine == nullptr
                     ? nullptr
                     : reinterpret_cast<AboutFn>(reinterpret_cast<void*>(GetProcAddress(engine, "About")));
    if (about == nullptr) {
        Fail("ZOVA32.dll or its About could not be loaded");
        return Report("loading", kNoLibrary);
    }
    // The first line also makes the output's buffer, before any heap probe.
    Say("loaded");

    for (int i = 0; i < kWarmUpCycles; ++i) {
        if (!OpenAndClose(about, -1 - i)) return Report("warm-up", kWarmUpFailed);
    }

    const zova_test::ProcessProbes before = zova_test::TakeProbes();
    LARGE_INTEGER frequency, spent = {}, start, end;
    QueryPerformanceFrequency(&frequency);
    const ::testing::AssertionResult cycles = zova_test::RunCycles(kCycles, [&](int i) {
        QueryPerformanceCounter(&start);
        const bool passed = OpenAndClose(about, i);
        QueryPerformanceCounter(&end);
        spent.QuadPart += end.QuadPart - start.QuadPart;
        return passed;
    });
    if (!cycles) {
        // A cycle that failed says what; a probe that grew says it all.
        std::printf("FAILED: %s%s%s\n", cycles.message(), failure[0] != '\0' ? ": " : "", failure);
        return kCyclesFailed;
    }
    std::printf("%d open/close cycles took %u ms, the probes between them not counted\n", kCycles,
                unsigned(spent.QuadPart * 1000 / frequency.QuadPart));
    std::fflush(stdout);

    failure[0] = '\0';
    if (!FreeUnderTheWindow(engine, about)) {
        // Ended at once: an About thread that did not end may hold the
        // library's detach, and an ordinary exit would wait for it.
        TerminateProcess(GetCurrentProcess(), Report("free with the window open", kFreeFailed));
    }
    const zova_test::ProcessProbes after = zova_test::TakeProbes();
    std::printf("probes before the cycles and once the library had gone: ");
    zova_test::PrintProbes(before, after, kCycles + 1);
    const ::testing::AssertionResult kept = zova_test::NothingGrew(before, after, kCycles + 1);
    if (!kept) {
        std::printf("FAILED: once the library had gone, %s\n", kept.message());
        return kFreeFailed;
    }
    Say("passed");
    return kPassed;
}
