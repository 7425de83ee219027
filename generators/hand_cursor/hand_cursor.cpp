// Writes the About window's HAND cursor: a 32 x 32 monochrome pointing hand,
// black outline and white inside, its hot spot at (12, 1), the tip of the
// finger. Usage: hand_cursor OUT.cur
#include <cstdint>
#include <cstdio>

#include "crash_report.h"

namespace {

constexpr int kSize = 32;
constexpr int kHotSpotX = 12, kHotSpotY = 1;

// 'X' black, '.' white, ' ' transparent; row 0 at the top.
const char* const kArt[kSize] = {
    "                                ",
    "           XXX                  ",
    "          X...X                 ",
    "          X...X                 ",
    "          X...X                 ",
    "          X...X                 ",
    "          X...X                 ",
    "          X...XXXX              ",
    "          X...X...XXX           ",
    "          X...X...X..XX         ",
    "          X...X...X..X.X        ",
    "     XXX  X...X...X..X..X       ",
    "    X...X X.............X       ",
    "    X....XX.............X       ",
    "     X....X.............X       ",
    "      X.................X       ",
    "      X.................X       ",
    "       X................X       ",
    "       X...............X        ",
    "        X..............X        ",
    "        X.............X         ",
    "         X............X         ",
    "         X............X         ",
    "          X..........X          ",
    "          X..........X          ",
    "          XXXXXXXXXXXX          ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

void Put16(FILE* out, uint16_t v) { std::fputc(v & 0xFF, out), std::fputc(v >> 8, out); }
void Put32(FILE* out, uint32_t v) { Put16(out, uint16_t(v & 0xFFFF)), Put16(out, uint16_t(v >> 16)); }

// One 1-bit mask, lines bottom-up, a set bit where `set` holds.
void PutMask(FILE* out, bool (*set)(char)) {
    for (int y = kSize - 1; y >= 0; --y) {
        for (int byte = 0; byte < kSize / 8; ++byte) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (set(kArt[y][byte * 8 + bit])) bits |= 0x80u >> bit;
            }
            std::fputc(int(bits), out);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    if (argc != 2) {
        std::fprintf(stderr, "usage: hand_cursor OUT.cur\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "hand_cursor: cannot write %s\n", argv[1]);
        return 1;
    }
    constexpr uint32_t kMaskBytes = kSize * kSize / 8;
    constexpr uint32_t kImageBytes = 40 + 2 * 4 + 2 * kMaskBytes;
    // The file header and its one entry.
    Put16(out, 0), Put16(out, 2), Put16(out, 1);
    std::fputc(kSize, out), std::fputc(kSize, out), std::fputc(0, out), std::fputc(0, out);
    Put16(out, kHotSpotX), Put16(out, kHotSpotY);
    Put32(out, kImageBytes), Put32(out, 6 + 16);
    // The image: a header of twice the height (the XOR mask over the AND
    // mask), two colours, then the masks.
    Put32(out, 40), Put32(out, kSize), Put32(out, 2 * kSize);
    Put16(out, 1), Put16(out, 1);
    Put32(out, 0), Put32(out, 2 * kMaskBytes), Put32(out, 0), Put32(out, 0), Put32(out, 0), Put32(out, 0);
    Put32(out, 0x000000), Put32(out, 0xFFFFFF);
    PutMask(out, [](char c) { return c == '.'; });  // XOR: white inside
    PutMask(out, [](char c) { return c == ' '; });  // AND: transparent around
    const bool written = std::fclose(out) == 0;
    if (!written) std::fprintf(stderr, "hand_cursor: cannot write %s\n", argv[1]);
    return written ? 0 : 1;
}
