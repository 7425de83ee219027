// The About window's pure pieces: the host's name from the executable's
// path, the cut of texts, the help page's address, the footer's turn, the
// areas of the window and the clamp of the Advanced dialog's worker count.
#include <gtest/gtest.h>

#include <string>

#include "about_geometry.h"
#include "about_lines.h"
#include "advanced_dialog.h"
#include "host_title.h"

namespace {

// The capacity counts the terminating zero, so the default of 32 leaves 31 characters, as the last
// path in the table below shows. The buffer holds 64, which a larger capacity would overrun.
std::wstring Title(const wchar_t* path, unsigned capacity = 32) {
    wchar_t title[64];
    zova::HostTitleFromPath(path, title, capacity);
    return title;
}

TEST(HostTitle, KnownHostsByNameWithoutRegardToCaseAnyOtherAsItIs) {
    struct Case {
        const wchar_t* path;
        const wchar_t* title;
    };
    // The name starts after the last backslash, or after the drive's colon when no backslash
    // follows it. Only a whole name matches a known host: an extra letter in front, a missing
    // digit or a further extension leaves the name as it is.
    const Case cases[] = {
        {L"C:\\Program Files\\Varor\\VAROR40.EXE", L"Speed Varor 4.0"},
        {L"C:\\Varor\\varor35.exe", L"Speed Varor 3.5"},
        {L"D:VaRoR40.eXe", L"Speed Varor 4.0"},            // a drive without a folder
        {L"C:\\dir:stream\\varor35.exe", L"Speed Varor 3.5"},
        {L"C:\\Varor\\varor40.exe.bak", L"varor40.exe.bak"},
        {L"C:\\Varor\\varor4.exe", L"varor4.exe"},
        {L"C:\\Varor\\xvaror40.exe", L"xvaror40.exe"},
        {L"C:\\Tools\\My Host.exe", L"My Host.exe"},
        {L"host.exe", L"host.exe"},                      // no folder at all
        {L"C:\\Tools\\", L""},
        {L"C:\\Tools\\A host whose name is far too long.exe", L"A host whose name is far too lo"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(c.title), Title(c.path)) << std::string(c.path, c.path + wcslen(c.path));
    }
}

TEST(HostTitle, ACutNeverSplitsASurrogatePair) {
    wchar_t field[8];
    const wchar_t pair[] = L"ab\xD83D\xDE00";  // a, b, one character outside the basic plane
    // Room for three characters besides the terminator would end the text on the first half of the
    // pair, so that half goes too and "ab" is left.
    zova::CopyCutText(pair, 4, field, 4);
    EXPECT_EQ(std::wstring(L"ab"), field);
    // One more place holds all four units and the terminator, so nothing is cut.
    zova::CopyCutText(pair, 4, field, 5);
    EXPECT_EQ(std::wstring(pair), field);
    zova::CopyCutText(L"abc", 3, field, 4);
    EXPECT_EQ(std::wstring(L"abc"), field);
    // A capacity of 1 has room for the terminator alone.
    zova::CopyCutText(L"abcdef", 6, field, 1);
    EXPECT_EQ(std::wstring(L""), field);
}

TEST(HelpLink, WebAddressSlashAndPageCutTo127Characters) {
    wchar_t link[zova::kLinkChars];
    zova::FormHelpLink(L"https://a.example", L"Vi-Vuze/Varor/Zerivodur.html", link);
    EXPECT_EQ(std::wstring(L"https://a.example/Vi-Vuze/Varor/Zerivodur.html"), link);
    // The slash is added even when there is no page to follow it.
    zova::FormHelpLink(L"https://a.example", L"", link);
    EXPECT_EQ(std::wstring(L"https://a.example/"), link);
    const std::wstring address(63, L'w'), page(63, L'p');
    zova::FormHelpLink(address.c_str(), page.c_str(), link);
    EXPECT_EQ(address + L"/" + std::wstring(63, L'p'), link);  // 127 exactly
    // The address takes 63 characters and the slash one, so 63 of these 100 fit within 127.
    const std::wstring longer(100, L'p');
    zova::FormHelpLink(address.c_str(), longer.c_str(), link);
    EXPECT_EQ(address + L"/" + std::wstring(63, L'p'), link);
}

TEST(Footer, ThreeLinesInTurnFromTheWebAddress) {
    const wchar_t web[] = L"https://w.example";
    uint32_t index = 0;
    const wchar_t* shown[7];
    // Each index comes from the one before, so seven steps go past two full turns of three.
    for (const wchar_t*& line : shown) {
        line = zova::FooterLine(index, web);
        index = zova::NextFooterIndex(index);
    }
    // This compares pointers, not characters: the footer must hand back the caller's own string.
    EXPECT_EQ(web, shown[0]);
    EXPECT_STREQ(zova::kBuiltInNotice, shown[1]);
    EXPECT_STREQ(zova::kRightsLine, shown[2]);
    EXPECT_EQ(web, shown[3]);
    EXPECT_STREQ(zova::kBuiltInNotice, shown[4]);
    // Were the two texts equal, the checks above could not tell one line from the other.
    EXPECT_STRNE(zova::kBuiltInNotice, zova::kRightsLine);
}

TEST(AboutAreas, EachPointBelongsToTheFirstAreaThatHoldsIt) {
    using zova::AboutPart;
    struct Case {
        int x, y;
        AboutPart part;
    };
    // Points on both sides of the edges: the left and top edges belong to an area, the right and
    // bottom ones do not. The title thus holds x from 10 to 459, and 460 is outside.
    const Case cases[] = {
        {10, 110, AboutPart::Title},     {459, 139, AboutPart::Title},   {460, 120, AboutPart::Elsewhere},
        {9, 120, AboutPart::Elsewhere},  {100, 140, AboutPart::Info},    {10, 289, AboutPart::Info},
        {229, 200, AboutPart::Info},     {230, 200, AboutPart::Elsewhere}, {100, 290, AboutPart::Elsewhere},
        {160, 292, AboutPart::Footer},   {319, 305, AboutPart::Footer},  {320, 300, AboutPart::Elsewhere},
        {200, 306, AboutPart::Elsewhere}, {-1, 120, AboutPart::Elsewhere}, {50, 50, AboutPart::Elsewhere},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(int(c.part), int(zova::PartAt(c.x, c.y))) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(AdvancedClamp, ZeroGivesOneAndAnythingAboveThirtyTwoGivesThirtyTwo) {
    // The largest entry must be taken as unsigned; read as -1 it would end at the lower bound.
    const uint32_t entries[] = {0, 1, 2, 31, 32, 33, 1000, 0xFFFFFFFFu};
    const uint32_t stored[] = {1, 1, 2, 31, 32, 32, 32, 32};
    for (size_t i = 0; i < std::size(entries); ++i) {
        EXPECT_EQ(stored[i], zova::ClampProcessorsEntry(entries[i])) << entries[i];
    }
}

}  // namespace
