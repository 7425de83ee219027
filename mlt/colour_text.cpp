/*
 * Checks by spelling alone whether property text is one colour or a list of keyframed colours.
 * IsColourProperty walks a list in place and IsColourRun copies each value out, so both cases end
 * in IsColourText, which matches the whole text: a stray space or extra character makes it fail.
 */
#include "colour_text.h"

#include <cstring>
#include <initializer_list>

namespace zova_mlt {

namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// n hexadecimal digits at text, and nothing after them.
bool HexDigits(const char* text, size_t n) {
    // A terminator is no hexadecimal digit, so shorter text ends the loop before anything past it
    // is read.
    for (size_t i = 0; i < n; ++i) {
        if (!IsHex(text[i])) return false;
    }
    return text[n] == '\0';
}

// The text of [first, end) as a colour.
bool IsColourRun(const char* first, const char* end) {
    char value[16];
    const size_t n = size_t(end - first);
    // The longest colour form has 10 characters, so a run too long for the buffer cannot be one.
    if (n == 0 || n >= sizeof value) return false;
    std::memcpy(value, first, n);
    value[n] = '\0';
    return IsColourText(value);
}

}  // namespace

bool IsColourText(const char* text) {
    if (text == nullptr) return false;
    const size_t n = std::strlen(text);
    if (text[0] == '#') return (n == 7 && HexDigits(text + 1, 6)) || (n == 9 && HexDigits(text + 1, 8));
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return n == 10 && HexDigits(text + 2, 8);
    for (const char* name : {"white", "black", "red", "green", "blue"}) {
        if (std::strcmp(text, name) == 0) return true;
    }
    return false;
}

bool IsColourProperty(const char* text) {
    if (text == nullptr) return false;
    if (std::strchr(text, '=') == nullptr) return IsColourText(text);
    // Keyframes: TIME=VALUE items between semicolons, none empty.
    const char* item = text;
    for (;;) {
        const char* end = std::strchr(item, ';');
        if (end == nullptr) end = item + std::strlen(item);
        const char* equals = static_cast<const char*>(std::memchr(item, '=', size_t(end - item)));
        // A closing semicolon leaves an empty last item, so "0=red;" fails here while
        // "0=red;9=blue" passes.
        if (equals == nullptr || equals == item || !IsColourRun(equals + 1, end)) return false;
        if (*end == '\0') return true;
        item = end + 1;
    }
}

}  // namespace zova_mlt
