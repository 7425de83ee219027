/*
 * Picks the footer line for an index and joins the web address and the help page into one bounded
 * link, which a click on the title opens.
 */
#include "about_lines.h"

namespace zova {

const wchar_t kBuiltInNotice[] = L"Copyright (c) ZOVA FX";
const wchar_t kRightsLine[] = L"All rights reserved";

const wchar_t* FooterLine(uint32_t index, const wchar_t* webAddress) {
    switch (index) {
        case 0: return webAddress;
        case 1: return kBuiltInNotice;
        default: return kRightsLine;
    }
}

namespace {

// Returns the terminator's index, where the next call goes on; at 127 it adds nothing more.
unsigned Append(wchar_t (&link)[kLinkChars], unsigned used, const wchar_t* text) {
    while (*text != 0 && used < kLinkChars - 1) link[used++] = *text++;
    link[used] = 0;
    return used;
}

}  // namespace

void FormHelpLink(const wchar_t* webAddress, const wchar_t* helpPage, wchar_t (&link)[kLinkChars]) {
    link[0] = 0;
    const unsigned used = Append(link, 0, webAddress);
    Append(link, Append(link, used, L"/"), helpPage);
}

}  // namespace zova
