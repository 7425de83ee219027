/*
 * Strips the directory from an executable's path, looks the rest up in a small table, and copies
 * the table's title or the bare file name into the caller's buffer.
 */
#include "host_title.h"

namespace zova {

namespace {

struct KnownHost {
    const wchar_t* fileName;  // in lower case
    const wchar_t* title;
};

const KnownHost kKnownHosts[] = {
    {L"varor35.exe", L"Speed Varor 3.5"},
    {L"varor40.exe", L"Speed Varor 4.0"},
};

unsigned Length(const wchar_t* text) {
    unsigned n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// Only ASCII letters are folded: the names compared with are ASCII, so a
// letter outside it never matches one of theirs either way.
wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

// Only `a` is folded, so a capital ASCII letter in `lowerB` would never match.
bool SameIgnoringCase(const wchar_t* a, const wchar_t* lowerB) {
    for (; *a != 0 && *lowerB != 0; ++a, ++lowerB) {
        if (LowerAscii(*a) != *lowerB) return false;
    }
    // Both must end together, or "varor35.exe.bak" would pass for "varor35.exe".
    return *a == 0 && *lowerB == 0;
}

// Points into `path`, not a copy; a path ending in a separator gives an empty name.
const wchar_t* FileNamePart(const wchar_t* path) {
    const wchar_t* name = path;
    for (const wchar_t* c = path; *c != 0; ++c) {
        if (*c == L'\\' || *c == L':') name = c + 1;
    }
    return name;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

void CopyCutText(const wchar_t* text, unsigned length, wchar_t* field, unsigned capacity) {
    unsigned kept = length < capacity - 1 ? length : capacity - 1;
    // With capacity 5, length 6 and a high surrogate at index 3, kept drops from 4 to 3.
    if (kept < length && kept > 0 && IsHighSurrogate(text[kept - 1])) --kept;
    for (unsigned i = 0; i < kept; ++i) field[i] = text[i];
    field[kept] = 0;
}

void HostTitleFromPath(const wchar_t* path, wchar_t* title, unsigned capacity) {
    const wchar_t* name = FileNamePart(path);
    for (const KnownHost& host : kKnownHosts) {
        if (SameIgnoringCase(name, host.fileName)) {
            CopyCutText(host.title, Length(host.title), title, capacity);
            return;
        }
    }
    CopyCutText(name, Length(name), title, capacity);
}

}  // namespace zova
