// The fixed lines of the About window (the built-in legal notice, the rights
// line), the footer's lines in turn and the help page's address. Pure code.
#pragma once

#include <cstdint>

namespace zova {

extern const wchar_t kBuiltInNotice[];
extern const wchar_t kRightsLine[];

// The footer lines shown in turn, one every 50 ticks.
constexpr uint32_t kFooterLineCount = 3;

// Footer line `index` (0 the web address, 1 the legal notice, 2 the rights
// line) for the web address given.
const wchar_t* FooterLine(uint32_t index, const wchar_t* webAddress);

// The index after `index`, from the last line back to the first.
constexpr uint32_t NextFooterIndex(uint32_t index) { return index + 1 < kFooterLineCount ? index + 1 : 0; }

// The most characters of an address opened, terminator included.
constexpr unsigned kLinkChars = 128;

// webAddress + "/" + helpPage into `link`, cut to 127 characters.
void FormHelpLink(const wchar_t* webAddress, const wchar_t* helpPage, wchar_t (&link)[kLinkChars]);

}  // namespace zova
