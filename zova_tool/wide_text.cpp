/*
 * Converts strings between UTF-8 and UTF-16 with two Windows calls each way: one to measure, one
 * to fill.
 */
#include "wide_text.h"

#include <windows.h>

namespace zova_cli {

std::wstring Wide(const std::string& utf8) {
    // The API treats a zero length as an error, so empty text returns early.
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &wide[0], n);
    return wide;
}

std::string Utf8(const wchar_t* wide) { return Utf8(std::wstring(wide)); }

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    // With an explicit length the count includes no terminator.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string utf8(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), &utf8[0], n, nullptr, nullptr);
    return utf8;
}

}  // namespace zova_cli
