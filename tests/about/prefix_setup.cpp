// Prepares the build's Wine prefix for the window tests, once per test run
// (a CTest fixture):
//  - each program named on the command line gets Managed = "N" in its X11
//    driver settings: with no window manager, Wine otherwise waits about 2 s
//    whenever one of its managed windows is hidden or destroyed;
//  - http and https addresses open url_recorder.exe, beside this program,
//    which records them instead of starting a browser;
//  - the engine's settings key is removed, so windows show the built-in web
//    address.
#include <windows.h>

#include <cstdio>
#include <string>

#include "crash_report.h"

namespace {

bool SetText(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG result = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

std::wstring Beside(const wchar_t* fileName) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + fileName;
}

bool RegisterRecorder(const wchar_t* scheme) {
    // Wine reads protocol handlers from the machine's classes only.
    const std::wstring root = std::wstring(L"Software\\Classes\\") + scheme;
    const std::wstring command = L"\"" + Beside(L"url_recorder.exe") + L"\" \"%1\"";
    return SetText(HKEY_LOCAL_MACHINE, root, nullptr, std::wstring(L"URL:") + scheme) &&
           SetText(HKEY_LOCAL_MACHINE, root, L"URL Protocol", L"") &&
           SetText(HKEY_LOCAL_MACHINE, root + L"\\shell\\open\\command", nullptr, command);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    zova_crash::InstallCrashReport();
    bool ok = RegisterRecorder(L"http") && RegisterRecorder(L"https");
    for (int i = 1; i < argc; ++i) {
        const std::wstring key = std::wstring(L"Software\\Wine\\AppDefaults\\") + argv[i] + L"\\X11 Driver";
        ok = SetText(HKEY_CURRENT_USER, key, L"Managed", L"N") && ok;
    }
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\ZOVA\\ZOVA FX");
    if (!ok) std::fprintf(stderr, "prefix_setup: cannot write the registry\n");
    return ok ? 0 : 1;
}
