// The tool keeps every text, file names included, in UTF-8; Windows takes
// names outside the ANSI code page only through its UTF-16 calls. These
// convert at that boundary.
#pragma once

#include <string>

namespace zova_cli {

// UTF-8 to UTF-16; bytes that are no UTF-8 become U+FFFD.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::string Utf8(const wchar_t* wide);

}  // namespace zova_cli
