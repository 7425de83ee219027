/*
 * Implements the host's system layer on the Win32 API, taking paths as ANSI strings. OpenLibrary
 * returns the HMODULE as a plain pointer, which LibrarySymbol and CloseLibrary cast back.
 * RunOnThreads passes each thread a Start record through ThreadMain, then waits on the handles.
 */
#include <windows.h>

#include <vector>

#include "platform.h"

namespace zova_ofx_host {

const char kPathSeparator = ';';
const char* const kBundleArch = "Win64";

void* OpenLibrary(const std::string& path, std::string* error) {
    HMODULE library = LoadLibraryA(path.c_str());
    if (library == nullptr && error != nullptr) {
        *error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    }
    return reinterpret_cast<void*>(library);
}

void* LibrarySymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already filled in the first entry, so it is stored before the next is
    // asked for.
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

namespace {

struct Start {
    void (*body)(unsigned int, void*);
    void* arg;
    unsigned int index;
};

DWORD WINAPI ThreadMain(LPVOID p) {
    const Start* start = static_cast<const Start*>(p);
    start->body(start->index, start->arg);
    return 0;
}

}  // namespace

bool RunOnThreads(unsigned int n, void (*body)(unsigned int, void*), void* arg) {
    std::vector<Start> starts(n);
    std::vector<HANDLE> threads;
    bool ok = true;
    for (unsigned int i = 0; i < n; ++i) {
        starts[i] = {body, arg, i};
        HANDLE thread = CreateThread(nullptr, 0, ThreadMain, &starts[i], 0, nullptr);
        // With n = 4 and a failure at i = 2, bodies 0 and 1 still run and are waited for, 2 and 3
        // never start, and the result is false.
        if (thread == nullptr) {
            ok = false;
            break;
        }
        threads.push_back(thread);
    }
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        // A thread's end does not release its handle, so each is closed once its wait returns.
        CloseHandle(thread);
    }
    return ok;
}

}  // namespace zova_ofx_host
