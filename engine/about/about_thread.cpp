#include "about_thread.h"

#include "about_texts.h"
#include "about_window.h"

namespace zova {

AboutSession aboutSession;

namespace {

void BringForward(HWND window) {
    // SetFocus acts only on windows of the caller's own input queue, and the
    // window belongs to the About thread: making it the foreground window
    // activates it, and the activation gives it the keyboard focus.
    SetForegroundWindow(window);
    SetFocus(window);
    InvalidateRect(window, nullptr, TRUE);
}

// The reference the thread holds on the library, taken on About's caller's
// thread before the thread exists, so it is never without one.
bool HoldLibrary(HMODULE* held) {
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                              reinterpret_cast<LPCWSTR>(&AboutThread), held) != FALSE;
}

void StartAboutThread(HWND parent) {
    HMODULE held = nullptr;
    HANDLE thread = nullptr;
    if (HoldLibrary(&held)) {
        thread = CreateThread(nullptr, 0, AboutThread, parent, 0, nullptr);
        if (thread == nullptr) FreeLibrary(held);
    }
    LockAbout();
    if (thread == nullptr) {
        aboutSession.opening = false;
    } else {
        if (aboutSession.thread != nullptr) CloseHandle(aboutSession.thread);
        aboutSession.thread = thread;
    }
    UnlockAbout();
}

void RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        const HWND dialog = aboutResources.dialog;
        if (dialog != nullptr && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

void StartAboutSession(HMODULE module) {
    InitializeAboutLock();
    aboutSession = AboutSession{};
    aboutSession.module = module;
}

void EndAboutSession(bool processEnding) {
    if (processEnding) return;
    // The library is being freed, so no About thread holds it any longer:
    // the latest one has ended or is ending in FreeLibraryAndExitThread,
    // perhaps on this very thread. Nothing to wait for.
    if (aboutSession.thread != nullptr) CloseHandle(aboutSession.thread);
    aboutSession = AboutSession{};
    DeleteAboutLock();
}

void ShowAboutWindow(HWND parent) {
    LockAbout();
    const HWND window = aboutSession.window;
    const bool start = window == nullptr && !aboutSession.opening;
    if (start) aboutSession.opening = true;
    UnlockAbout();
    // Outside the lock: bringing the window forward sends it messages, and
    // its thread takes the lock when it paints.
    if (window != nullptr) {
        BringForward(window);
    } else if (start) {
        StartAboutThread(parent);
    }
}

void RecordAboutWindow(HWND window) {
    LockAbout();
    aboutSession.window = window;
    aboutSession.opening = false;
    UnlockAbout();
}

void ForgetAboutWindow() {
    LockAbout();
    aboutSession.window = nullptr;
    UnlockAbout();
}

DWORD WINAPI AboutThread(void* parent) {
    const HWND window = CreateAboutWindow(aboutSession.module, static_cast<HWND>(parent));
    if (window == nullptr) {
        LockAbout();
        aboutSession.opening = false;
        UnlockAbout();
    } else {
        RunMessageLoop();
    }
    FreeLibraryAndExitThread(aboutSession.module, 0);
}

}  // namespace zova
