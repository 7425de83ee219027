/*
 * Names a temporary file in this process's environment and reads back what child processes append
 * to it. A LinkLog has to exist before the writing process starts, since a child receives its
 * environment at creation.
 */
#include "link_log.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace about_test {

LinkLog::LinkLog() {
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"url", 0, file);
    path_ = file;
    SetEnvironmentVariableW(L"ZOVA_URL_LOG", path_.c_str());
}

LinkLog::~LinkLog() {
    SetEnvironmentVariableW(L"ZOVA_URL_LOG", nullptr);
    DeleteFileW(path_.c_str());
}

std::string LinkLog::Read() const {
    std::string text;
    if (FILE* in = _wfopen(path_.c_str(), L"rb")) {
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
        std::fclose(in);
    }
    return text;
}

std::string LinkLog::WaitForLines(int count, unsigned ms) const {
    // The unsigned difference stays right when the tick count wraps.
    const DWORD start = GetTickCount();
    std::string text = Read();
    while (std::count(text.begin(), text.end(), '\n') < count && GetTickCount() - start < ms) {
        Sleep(20);
        text = Read();
    }
    return text;
}

}  // namespace about_test
