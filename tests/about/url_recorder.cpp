// The test prefix's handler of http and https addresses: appends the address
// it is given, and a line break, to the file named by ZOVA_URL_LOG. A GUI
// program, so that no console takes the keyboard focus from the About
// window.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "crash_report.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    zova_crash::InstallCrashReport();
    wchar_t log[MAX_PATH];
    if (GetEnvironmentVariableW(L"ZOVA_URL_LOG", log, MAX_PATH) == 0) return 1;
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr || count < 2) return 1;
    char address[1024];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, args[1], -1, address, sizeof address, nullptr, nullptr);
    LocalFree(args);
    if (bytes == 0) return 1;
    FILE* out = _wfopen(log, L"ab");
    if (out == nullptr) return 1;
    std::fprintf(out, "%s\n", address);
    return std::fclose(out) == 0 ? 0 : 1;
}
