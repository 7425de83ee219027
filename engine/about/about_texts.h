// The About window's texts of this process (AboutTexts) and the lock that
// keeps a paint from seeing them half replaced by a later About call.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zova {

// Sizes in UTF-16 characters, terminator included.
constexpr unsigned kTitleChars = 32;
constexpr unsigned kDescriptionChars = 64;
constexpr unsigned kNoticeChars = 64;
constexpr unsigned kHelpPageChars = 64;

// Passed to the window as its creation parameter and kept in its extra
// word 0. Every text is always terminated.
struct AboutTexts {
    int32_t advancedOpen;  // nonzero while the Advanced dialog is open
    wchar_t title[kTitleChars];
    wchar_t description[kDescriptionChars];  // stored for the caller, not drawn
    wchar_t notice[kNoticeChars];            // stored for the caller, not drawn
    wchar_t helpPage[kHelpPageChars];        // page below the web address
};

#if defined(_WIN32)
static_assert(offsetof(AboutTexts, advancedOpen) == 0, "AboutTexts.advancedOpen");
static_assert(offsetof(AboutTexts, title) == 4, "AboutTexts.title");
static_assert(offsetof(AboutTexts, description) == 68, "AboutTexts.description");
static_assert(offsetof(AboutTexts, notice) == 196, "AboutTexts.notice");
static_assert(offsetof(AboutTexts, helpPage) == 324, "AboutTexts.helpPage");
static_assert(sizeof(AboutTexts) == 452, "AboutTexts is 452 bytes");
#endif

extern AboutTexts aboutTexts;

// The lock over the texts and the window's bookkeeping (about_thread.h).
// Made when the library attaches to a process, deleted when it is freed.
void InitializeAboutLock();
void DeleteAboutLock();
void LockAbout();
void UnlockAbout();

// Replaces the four texts of `texts` by those of `fresh`, under the lock;
// advancedOpen stays as it is.
void StoreAboutTexts(AboutTexts* texts, const AboutTexts& fresh);
// A copy of the four texts taken under the lock, so that it is never torn.
void CopyAboutTexts(const AboutTexts* texts, AboutTexts* copy);

// Fills the texts of `fresh` as About is given them: each 8-bit text
// converted from the ANSI code page and cut to its field; a null title
// becomes the host application's name, a null notice the built-in legal
// notice, a null description or help page an empty text.
void FillAboutTexts(AboutTexts* fresh, const char* title, const char* description, const char* notice,
                    const char* helpPage);

}  // namespace zova
