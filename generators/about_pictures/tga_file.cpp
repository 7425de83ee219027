#include "tga_file.h"

#include <cstring>

namespace about_pictures {

namespace {

constexpr uint32_t kMaxPacket = 128;
constexpr char kSignature[] = "TRUEVISION-XFILE.";  // with its terminating zero: 18 bytes

void Put16(std::vector<uint8_t>* out, uint32_t value) {
    out->push_back(uint8_t(value));
    out->push_back(uint8_t(value >> 8));
}

void PutPixel(std::vector<uint8_t>* out, uint32_t pixel) {
    for (int shift = 0; shift < 32; shift += 8) out->push_back(uint8_t(pixel >> shift));
}

// How many pixels from `at` on equal the one at `at`, at most a packet.
uint32_t RunLength(const uint32_t* line, uint32_t at, uint32_t width) {
    uint32_t n = 1;
    while (at + n < width && n < kMaxPacket && line[at + n] == line[at]) ++n;
    return n;
}

void EncodeLine(const uint32_t* line, uint32_t width, std::vector<uint8_t>* out) {
    uint32_t at = 0;
    while (at < width) {
        const uint32_t run = RunLength(line, at, width);
        if (run >= 2) {
            out->push_back(uint8_t(0x80 | (run - 1)));
            PutPixel(out, line[at]);
            at += run;
            continue;
        }
        // A literal packet up to the next pair of equal pixels.
        uint32_t end = at + 1;
        while (end < width && end - at < kMaxPacket && RunLength(line, end, width) < 2) ++end;
        out->push_back(uint8_t(end - at - 1));
        for (uint32_t x = at; x < end; ++x) PutPixel(out, line[x]);
        at = end;
    }
}

}  // namespace

std::vector<uint8_t> EncodeTga(const uint32_t* pixels, uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(&out, width);
    Put16(&out, height);
    out.push_back(32);
    out.push_back(0);
    for (uint32_t y = height; y-- > 0;) EncodeLine(pixels + size_t(y) * width, width, &out);
    out.insert(out.end(), 8, 0);  // extension-area and developer-area offsets
    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    return out;
}

}  // namespace about_pictures
