// WriteWholeFile: the bytes go to a file of a name no other run has, made
// new beside the file's (so the rename stays on one volume), and then take
// the file's name. The name is the file's with ".PROCESS-N.partial" added,
// N counting this process's files: two runs writing into one folder never
// share one, and a file of that name already there (the user's, or one a
// killed run left) is never written over. Every failure removes the file,
// and so does Ctrl+C (or the console closing) while it is being written.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files.h"
#include "picture.h"
#include "wide_text.h"

namespace zova_cli {

namespace {

// The files being written, for the console's control handler. The lock is
// held while a file is made, renamed or removed, so that the handler never
// misses one; the handler keeps it until the process has ended.
CRITICAL_SECTION g_lock;
std::vector<std::wstring>* g_pending = nullptr;

BOOL WINAPI RemovePending(DWORD) {
    EnterCriticalSection(&g_lock);
    // (Made with FILE_SHARE_DELETE: removed even while open.)
    for (const std::wstring& name : *g_pending) DeleteFileW(name.c_str());
    g_pending->clear();
    return FALSE;  // the next handler (the program's, or the system's) ends the process
}

INIT_ONCE g_once = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK Prepare(INIT_ONCE*, void*, void**) {
    InitializeCriticalSection(&g_lock);
    g_pending = new std::vector<std::wstring>;
    SetConsoleCtrlHandler(RemovePending, TRUE);
    return TRUE;
}

void Forget(const std::wstring& name) {
    for (size_t i = 0; i < g_pending->size(); ++i) {
        if ((*g_pending)[i] == name) {
            g_pending->erase(g_pending->begin() + long(i));
            return;
        }
    }
}

LONG g_files = 0;

// Makes a new file beside `path`, of a name no other file has, and counts
// it as pending; INVALID_HANDLE_VALUE with the system's error on failure.
HANDLE MakePartial(const std::string& path, std::wstring* name, DWORD* error) {
    const std::wstring wide = Wide(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = wide + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(InterlockedIncrement(&g_files)) + L".partial";
        EnterCriticalSection(&g_lock);
        HANDLE file = CreateFileW(name->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        *error = GetLastError();
        if (file != INVALID_HANDLE_VALUE) g_pending->push_back(*name);
        LeaveCriticalSection(&g_lock);
        if (file != INVALID_HANDLE_VALUE || (*error != ERROR_FILE_EXISTS && *error != ERROR_ALREADY_EXISTS)) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const std::vector<uint8_t>& bytes, DWORD* error) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 24));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            *error = GetLastError();
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    if (IsFolder(path)) {
        *error = "cannot write " + path + ": it is a folder";
        return false;
    }
    InitOnceExecuteOnce(&g_once, Prepare, nullptr, nullptr);
    std::wstring partial;
    DWORD code = 0;
    HANDLE file = MakePartial(path, &partial, &code);
    if (file == INVALID_HANDLE_VALUE) {
        *error = "cannot write " + path + ": " + SystemErrorText(code);
        return false;
    }
    const bool written = WriteAll(file, bytes, &code);
    const bool closed = CloseHandle(file) != 0;
    if (written && !closed) code = GetLastError();
    std::string why = written && closed ? "" : SystemErrorText(code);
    EnterCriticalSection(&g_lock);
    bool renamed = false;
    if (why.empty()) renamed = RenameOver(Utf8(partial), path, &why);
    if (!renamed) DeleteFileW(partial.c_str());
    Forget(partial);
    LeaveCriticalSection(&g_lock);
    if (renamed) return true;
    *error = "cannot write " + path + ": " + why;
    return false;
}

}  // namespace zova_cli
