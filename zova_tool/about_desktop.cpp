/*
 * Tests for a usable desktop by making a window on it; failing that, the same command line can be
 * run again on a new desktop whose name starts with a fixed prefix. The second run knows itself by
 * that prefix, so its caller can give up instead of starting a third. The first run waits and
 * hands on the exit code.
 */
#include "about_desktop.h"

#include <windows.h>

#include "wide_text.h"

namespace zova_cli {

namespace {

const wchar_t kOwnDesktopPrefix[] = L"zova-about-";

std::wstring ObjectName(HANDLE object) {
    wchar_t name[256] = {};
    DWORD needed = 0;
    // The size given leaves out one wchar_t, so the zeroed buffer still ends in a null.
    if (!GetUserObjectInformationW(object, UOI_NAME, name, sizeof name - sizeof name[0], &needed)) {
        return L"";
    }
    return name;
}

std::string LastError() {
    return "error " + std::to_string(GetLastError());
}

}  // namespace

bool DesktopMakesWindows() {
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (probe == nullptr) return false;
    DestroyWindow(probe);
    return true;
}

bool OnOwnDesktop() {
    // rfind from position 0 tests only the start of the name; a name that cannot be read is empty
    // and gives false.
    return ObjectName(GetThreadDesktop(GetCurrentThreadId())).rfind(kOwnDesktopPrefix, 0) == 0;
}

bool RunAgainOnOwnDesktop(unsigned long* exitCode, std::string* error) {
    const std::wstring name = kOwnDesktopPrefix + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (desktop == nullptr) {
        *error = "cannot make a desktop for the About window (" + LastError() + ")";
        return false;
    }
    // CreateProcessW takes station and desktop together: process 1234 on WinSta0 gives
    // WinSta0\zova-about-1234.
    std::wstring where = ObjectName(GetProcessWindowStation()) + L"\\" + name;
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.lpDesktop = &where[0];
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // A copy, because CreateProcessW may write into the command line it is given.
    std::wstring line = GetCommandLineW();
    PROCESS_INFORMATION process = {};
    const bool started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &start, &process) != 0;
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        *exitCode = code;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        *error = "cannot start zova on a desktop of its own (" + LastError() + ")";
    }
    CloseDesktop(desktop);
    return started;
}

void ReturnToDefaultDesktop() {
    HDESK desktop = OpenDesktopW(L"Default", 0, FALSE, GENERIC_ALL);
    // SetThreadDesktop fails while the thread owns a window, so the probe must be destroyed before
    // this.
    if (desktop) SetThreadDesktop(desktop);
}

std::string NoWindowReason() {
    wchar_t display[256];
    const DWORD n = GetEnvironmentVariableW(L"DISPLAY", display, 256);
    if (n == 0 || n >= 256) return "Wine makes no window without an X display, and DISPLAY is not set";
    return "Wine can make no window on the X display " + Utf8(display);
}

}  // namespace zova_cli
