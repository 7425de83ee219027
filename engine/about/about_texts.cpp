// The About window's texts: filled on About's caller's thread, read by the
// About thread when it paints and on clicks. Both sides hold the lock only
// while copying, never while sending a message, so neither can wait for
// the other.
#include "about_texts.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

#include "about_lines.h"
#include "host_title.h"

namespace zova {

AboutTexts aboutTexts;

namespace {

CRITICAL_SECTION aboutLock;

// Longer texts are cut anyway: only this much of an 8-bit text is read.
constexpr int kMostBytesRead = 1024;

// The ANSI text converted to UTF-16 with precomposed characters and cut to
// the field. A code page that takes no flags (UTF-8) is converted without.
void ConvertAnsi(const char* text, wchar_t* field, unsigned capacity) {
    wchar_t converted[kMostBytesRead];
    const int bytes = int(strnlen(text, kMostBytesRead));
    int length = 0;
    if (bytes > 0) {
        length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, bytes, converted, kMostBytesRead);
        if (length == 0 && GetLastError() == ERROR_INVALID_FLAGS) {
            length = MultiByteToWideChar(CP_ACP, 0, text, bytes, converted, kMostBytesRead);
        }
    }
    CopyCutText(converted, unsigned(length > 0 ? length : 0), field, capacity);
}

void HostApplicationName(wchar_t* title, unsigned capacity) {
    // Longer than MAX_PATH so that a long path still ends in its file name.
    wchar_t path[4096];
    const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
    path[length < 4096 ? length : 4095] = 0;
    HostTitleFromPath(path, title, capacity);
}

template <unsigned N>
void CopyText(wchar_t (&to)[N], const wchar_t (&from)[N]) {
    std::wmemcpy(to, from, N);
    to[N - 1] = 0;
}

}  // namespace

void InitializeAboutLock() { InitializeCriticalSection(&aboutLock); }
void DeleteAboutLock() { DeleteCriticalSection(&aboutLock); }
void LockAbout() { EnterCriticalSection(&aboutLock); }
void UnlockAbout() { LeaveCriticalSection(&aboutLock); }

void StoreAboutTexts(AboutTexts* texts, const AboutTexts& fresh) {
    LockAbout();
    CopyText(texts->title, fresh.title);
    CopyText(texts->description, fresh.description);
    CopyText(texts->notice, fresh.notice);
    CopyText(texts->helpPage, fresh.helpPage);
    UnlockAbout();
}

void CopyAboutTexts(const AboutTexts* texts, AboutTexts* copy) {
    LockAbout();
    copy->advancedOpen = texts->advancedOpen;
    CopyText(copy->title, texts->title);
    CopyText(copy->description, texts->description);
    CopyText(copy->notice, texts->notice);
    CopyText(copy->helpPage, texts->helpPage);
    UnlockAbout();
}

void FillAboutTexts(AboutTexts* fresh, const char* title, const char* description, const char* notice,
                    const char* helpPage) {
    std::memset(fresh, 0, sizeof *fresh);
    if (title != nullptr) {
        ConvertAnsi(title, fresh->title, kTitleChars);
    } else {
        HostApplicationName(fresh->title, kTitleChars);
    }
    if (description != nullptr) ConvertAnsi(description, fresh->description, kDescriptionChars);
    if (notice != nullptr) {
        ConvertAnsi(notice, fresh->notice, kNoticeChars);
    } else {
        CopyCutText(kBuiltInNotice, unsigned(std::wcslen(kBuiltInNotice)), fresh->notice, kNoticeChars);
    }
    if (helpPage != nullptr) ConvertAnsi(helpPage, fresh->helpPage, kHelpPageChars);
}

}  // namespace zova
