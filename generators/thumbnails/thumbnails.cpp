// Makes the plug-in's six thumbnails: for each transition an 80x60 strip of
// its progress, column x showing the transition at frame x of 80, rendered by
// the plug-in's own transition code and the engine between two small
// pictures. Writes 1.bmp .. 6.bmp (24-bit, bottom-up) into the folder given.
//
//   thumbnails.exe plugin/thumbnails
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "crash_report.h"
#include "host_record.h"
#include "transition.h"
#include "zova32.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;
// One frame for each column, because RenderStrip uses x both as the frame's position and as the
// column it keeps.
constexpr int kFrames = kWidth;

// Each argument must lie in 0 to 255: nothing is clamped, and a larger value would spill into the
// next channel.
uint32_t Bgra(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// The outgoing picture: a warm sky with a sun.
std::vector<uint32_t> WarmPicture() {
    std::vector<uint32_t> p(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x - 26.0, dy = y - 24.0;
            const bool sun = dx * dx + dy * dy < 13.0 * 13.0;
            // Green runs from 70 in the top row to 188 in the bottom one, so the sum stays within
            // a byte.
            const int g = 70 + y * 2;
            p[y * kWidth + x] = sun ? Bgra(255, 236, 120) : Bgra(235, g, 40 + x / 4);
        }
    }
    return p;
}

// The incoming picture: cool diagonal stripes.
std::vector<uint32_t> CoolPicture() {
    std::vector<uint32_t> p(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The sum x + y is constant along a diagonal, so sums 0 to 7 form one stripe, 8 to 15
            // the next, and so on.
            const bool stripe = ((x + y) / 8) % 2 == 0;
            p[y * kWidth + x] = stripe ? Bgra(30, 90 + y, 200) : Bgra(20, 170, 160 + x / 2);
        }
    }
    return p;
}

// A parameter block with a magenta colour for Color Zerivodur.
HGLOBAL ColourBlock() {
    // Two leading words, the second equal to the number of five-word groups after them: 22 words,
    // 88 bytes in all.
    const int32_t words[] = {0,    4,                      //
                             2, 0, 50, 1000, 50,           // Smoothing
                             2, 0, 220, 1000, 220,         // Red
                             2, 0, 40, 1000, 40,           // Green
                             2, 0, 170, 1000, 170};        // Blue
    // Movable memory is known by a handle, not an address, so it must be locked for the copy and
    // unlocked afterwards. The caller owns the block and frees it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof words);
    std::memcpy(GlobalLock(block), words, sizeof words);
    GlobalUnlock(block);
    return block;
}

// Renders 80 whole frames and keeps a single column of each, so reading the strip from left to
// right follows the transition in time.
std::vector<uint32_t> RenderStrip(int32_t index, HGLOBAL params) {
    const std::vector<uint32_t> warm = WarmPicture(), cool = CoolPicture();
    std::vector<uint32_t> strip(kWidth * kHeight), frame, incoming;
    BITMAPINFOHEADER format = {};
    format.biSize = sizeof format;
    format.biCompression = BI_RGB;
    // Fields not set below stay zero. The record points at local variables, so it is good only
    // inside this function.
    zerivodur::HostRecord record = {};
    record.frameWidth = kWidth;
    record.frameHeight = kHeight;
    record.duration = kFrames;
    record.formatHeader = &format;
    record.frame.sourceCount = 2;
    record.frame.paramHandle = uint32_t(reinterpret_cast<uintptr_t>(params));
    for (int x = 0; x < kFrames; ++x) {
        // Both sources are copied afresh for each frame because the result is read back from the
        // buffer passed as sourceA; without the reset, frame x would start from the output of
        // frame x - 1.
        frame = warm;
        incoming = cool;
        record.frame.sourceA = frame.data();
        record.frame.sourceB = incoming.data();
        record.position = x;
        zerivodur::RenderTransition(&record, index, nullptr, nullptr);
        for (int y = 0; y < kHeight; ++y) strip[y * kWidth + x] = frame[y * kWidth + x];
    }
    return strip;
}

bool WriteBitmap(const std::string& path, const std::vector<uint32_t>& pixels) {
    // 80 * 3 = 240 bytes. Rows are written without padding, so a width such as 82 (246 bytes)
    // would break the format's 4-byte row alignment.
    constexpr int kRowBytes = kWidth * 3;  // already a multiple of 4
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = kWidth;
    info.biHeight = kHeight;  // positive: rows bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = kRowBytes * kHeight;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    // The headers take 14 + 40 = 54 bytes and the pixels 240 * 60 = 14400, so the file size is
    // 14454.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;

    std::vector<uint8_t> rows;
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = pixels[y * kWidth + x];
            // Low byte first gives blue, green, red, the order a 24-bit bitmap stores; alpha is
            // dropped.
            rows.insert(rows.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(&file, sizeof file, 1, f) == 1 &&
                    std::fwrite(&info, sizeof info, 1, f) == 1 &&
                    std::fwrite(rows.data(), rows.size(), 1, f) == 1;
    // fclose comes first in the condition so that the file is closed even after a failed write,
    // and an error while flushing counts as a failure too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    if (argc != 2) {
        std::fprintf(stderr, "usage: thumbnails OUTPUT_FOLDER\n");
        return 1;
    }
    HGLOBAL colour = ColourBlock();
    for (int32_t index = 1; index <= 6; ++index) {
        const std::string path = std::string(argv[1]) + "/" + std::to_string(index) + ".bmp";
        // Only the fourth transition receives the colour block; the others are rendered with a
        // null handle.
        if (!WriteBitmap(path, RenderStrip(index, index == 4 ? colour : nullptr))) {
            std::fprintf(stderr, "thumbnails: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    GlobalFree(colour);
    return 0;
}
