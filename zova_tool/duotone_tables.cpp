#include "duotone_tables.h"

#include "zova32.h"

namespace zova_cli {

namespace {

// from + (to - from) * n / d, rounded half up, in integers: the ends and
// the halves come out exact.
uint8_t Between(uint8_t from, uint8_t to, uint32_t n, uint32_t d) {
    const int64_t scaled = int64_t(from) * d + (int64_t(to) - from) * n;  // never negative
    return uint8_t((2 * scaled + d) / (2 * int64_t(d)));
}

Rgb Between(const Rgb& from, const Rgb& to, uint32_t n, uint32_t d) {
    return {Between(from.red, to.red, n, d), Between(from.green, to.green, n, d),
            Between(from.blue, to.blue, n, d)};
}

}  // namespace

Rgb DuotoneColourAt(const DuotoneColours& colours, uint32_t n, uint32_t d) {
    if (!colours.midtones) return Between(colours.shadows, colours.highlights, n, d);
    // Two halves: n / d below one half runs from shadows to mid-tones, at
    // 2n / d; the rest from mid-tones to highlights, at (2n - d) / d.
    if (2 * uint64_t(n) < d) return Between(colours.shadows, *colours.midtones, 2 * n, d);
    return Between(*colours.midtones, colours.highlights, 2 * n - d, d);
}

std::vector<uint32_t> DuotoneTable(const DuotoneColours& colours, uint32_t format) {
    const bool yu10 = format == ZOVA_FORMAT_YU10;
    const uint32_t entries = yu10 ? kYu10ToneEntries : kBgraToneEntries;
    std::vector<uint32_t> table(entries);
    for (uint32_t i = 0; i < entries; ++i) {
        const Rgb c = DuotoneColourAt(colours, i, entries - 1);
        if (!yu10) {
            table[i] = uint32_t(c.blue) | uint32_t(c.green) << 8 | uint32_t(c.red) << 16 | 0xFF000000u;
            continue;
        }
        uint8_t y, u, v;
        RGB2YUV8(c.red, c.green, c.blue, &y, &u, &v);
        table[i] = uint32_t(v) | uint32_t(y) << 8 | uint32_t(u) << 16 | uint32_t(y) << 24;
    }
    return table;
}

}  // namespace zova_cli
