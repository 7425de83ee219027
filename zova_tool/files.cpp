/*
 * Wraps the Windows file calls so that the rest of the tool can pass UTF-8 names: each name goes
 * through Wide just before the call, and system messages come back through Utf8. Failures are
 * reported by return value, and RenameOver adds a reason in words. SameFile asks the file system
 * for identities first and compares spelled-out paths only when it cannot get both.
 */
#include "files.h"

#include <windows.h>

#include "wide_text.h"

namespace zova_cli {

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

bool IsFolder(const std::string& path) {
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
    // test a missing name would pass for a folder.
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

std::string SystemErrorText(unsigned long code) {
    wchar_t text[256] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                   256, nullptr);
    std::string reason = Utf8(text);
    // System messages end in a full stop and a line break: "Access is denied.\r\n" loses three
    // characters here. A code without a text leaves the zeroed buffer empty and comes out as
    // "error N".
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason.empty() ? "error " + std::to_string(code) : reason;
}

bool RenameOver(const std::string& from, const std::string& to, std::string* error) {
    const std::wstring source = Wide(from), target = Wide(to);
    DWORD code = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, and that code ends the
        // loop at the first attempt.
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        code = GetLastError();
        // A file open elsewhere cannot be replaced; another run replacing
        // it too holds it open for a moment.
        if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || IsFolder(to)) break;
        Sleep(10);
    }
    *error = IsFolder(to) ? "it is a folder" : SystemErrorText(code);
    return false;
}

namespace {

struct Identity {
    DWORD volume = 0, high = 0, low = 0;
};

bool IdentityOf(const std::wstring& path, Identity* out) {
    // No access asked: enough for the file's information, and no sharing
    // conflict with a program that has it open.
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (known) *out = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return known;
}

std::wstring FullPath(const std::wstring& path) {
    // Asked with no buffer, the call returns the size including the final null, but on success the
    // length without it: for "C:\a.png" 9, then 8.
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
    full.resize(written < n ? written : 0);
    return full.empty() ? path : full;
}

// As the file system folds names: letter by letter to upper case.
std::wstring UpperCase(std::wstring name) {
    if (!name.empty()) CharUpperBuffW(&name[0], DWORD(name.size()));
    return name;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    const std::wstring wideA = Wide(a), wideB = Wide(b);
    Identity first, second;
    if (IdentityOf(wideA, &first) && IdentityOf(wideB, &second)) {
        return first.volume == second.volume && first.high == second.high && first.low == second.low;
    }
    return UpperCase(FullPath(wideA)) == UpperCase(FullPath(wideB));
}

}  // namespace zova_cli
