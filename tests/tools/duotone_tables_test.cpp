// The tables zova builds for Duotone and Duotone2, against values worked out
// by hand: entry i of a BGRA table stands for brightness i / 2040, entry L of
// a YU10 table for luma L.
#include <gtest/gtest.h>

#include "duotone_tables.h"
#include "zova32.h"

namespace {

using zova_cli::DuotoneColours;
using zova_cli::DuotoneTable;

TEST(DuotoneTables, BgraEntriesRunBetweenTheColours) {
    DuotoneColours threeColours;
    threeColours.midtones = zova_cli::Rgb{200, 100, 0};
    DuotoneColours falling;  // red into blue
    falling.shadows = {255, 0, 0};
    falling.highlights = {0, 0, 255};
    const struct {
        const char* what;
        DuotoneColours colours;
        uint32_t index;
        uint32_t entry;  // 0xAARRGGBB
    } cases[] = {
        {"black", {}, 0, 0xFF000000},
        {"white", {}, 2040, 0xFFFFFFFF},
        {"255 x 3 / 2040 = 0.375", {}, 3, 0xFF000000},
        {"255 x 4 / 2040 = 0.5, rounded up", {}, 4, 0xFF010101},
        {"grey 128", {}, 1024, 0xFF808080},
        {"pure green's index: 149.625", {}, 1197, 0xFF969696},
        {"half-way to the mid-tones", threeColours, 510, 0xFF643200},
        {"the mid-tones", threeColours, 1020, 0xFFC86400},
        {"half-way on: 227.5, 177.5, 127.5", threeColours, 1530, 0xFFE4B280},
        {"three colours, white", threeColours, 2040, 0xFFFFFFFF},
        {"falling: 254.5 rounded up", falling, 4, 0xFFFF0001},
        {"falling: 76.125 and 178.875", falling, 609, 0xFFB3004C},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> table = DuotoneTable(c.colours, 0);
        ASSERT_EQ(2041u, table.size());
        EXPECT_EQ(c.entry, table[c.index]) << c.what << std::hex << " got " << table[c.index];
    }
}

// YU10 entries are (V, Y, U, Y) words of the colour at luma / 255, through
// RGB2YUV8: a grey g has luma g and neutral chroma.
TEST(DuotoneTables, Yu10EntriesAreTheColoursInYuv) {
    const std::vector<uint32_t> grey = DuotoneTable({}, ZOVA_FORMAT_YU10);
    ASSERT_EQ(256u, grey.size());
    EXPECT_EQ(0x00800080u, grey[0]);
    EXPECT_EQ(0x64806480u, grey[100]);
    EXPECT_EQ(0xFF80FF80u, grey[255]);
    // From pure red to pure blue: red is (76, 90, 218) in Y, U, V, blue (29,
    // 242, 113).
    DuotoneColours redToBlue;
    redToBlue.shadows = {255, 0, 0};
    redToBlue.highlights = {0, 0, 255};
    const std::vector<uint32_t> table = DuotoneTable(redToBlue, ZOVA_FORMAT_YU10);
    EXPECT_EQ(0x4C5A4CDAu, table[0]);
    EXPECT_EQ(0x1DF21D71u, table[255]);
}

}  // namespace
