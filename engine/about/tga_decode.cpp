// The run-length TGA decoder: header, then packets line by line, every read
// checked against the size and every write against the target.
#include "tga_decode.h"

#include <cstddef>

namespace zova {

namespace {

constexpr uint8_t kRunLengthTrueColour = 10;
constexpr uint8_t kDepth = 32;
constexpr uint8_t kRightToLeft = 0x10;
constexpr uint8_t kTopDown = 0x20;
constexpr uint8_t kInterleave = 0xC0;
constexpr uint32_t kPixelBytes = 4;

uint32_t Read16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

// Bytes blue, green, red, alpha as one little-endian word.
uint32_t ReadPixel(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One stored line's place in the target: the buffer line, or none when the
// line is dropped.
struct LineWriter {
    uint32_t* line;
    uint32_t width;       // of the buffer line
    uint32_t pictureWidth;
    bool rightToLeft;
    AlphaRule alpha;

    // The pixel `stored` places from the start of the stored line takes
    // `pixel`, by the alpha rule.
    void Put(uint32_t stored, uint32_t pixel) const {
        if (line == nullptr) return;
        if (alpha == AlphaRule::Transparent && (pixel >> 24) == 0) return;
        const uint32_t x = rightToLeft ? pictureWidth - 1 - stored : stored;
        if (x < width) line[x] = pixel & 0x00FFFFFFu;
    }
};

LineWriter WriterFor(const TgaPicture& picture, const TgaTarget& target, uint32_t stored) {
    const uint32_t fromBottom = picture.topDown ? picture.height - 1 - stored : stored;
    uint32_t* line = nullptr;
    if (target.pixels != nullptr && fromBottom < target.lineCount && target.firstLine < target.lines &&
        fromBottom < target.lines - target.firstLine) {
        line = target.pixels + size_t(target.firstLine + fromBottom) * target.width;
    }
    return {line, target.width, picture.width, picture.rightToLeft, target.alpha};
}

}  // namespace

bool ReadTgaPicture(const uint8_t* data, uint32_t size, TgaPicture* picture) {
    if (data == nullptr || size < kTgaHeaderBytes) return false;
    const uint32_t idLength = data[0], mapType = data[1], imageType = data[2];
    const uint32_t mapLength = Read16(data + 5), mapEntryBits = data[7];
    const uint32_t depth = data[16], descriptor = data[17];
    if (mapType > 1 || imageType != kRunLengthTrueColour || depth != kDepth) return false;
    if ((descriptor & kInterleave) != 0) return false;
    // A true-colour picture may still carry a colour map; it is skipped.
    const uint32_t mapBytes = mapType == 1 ? mapLength * ((mapEntryBits + 7) / 8) : 0;
    const uint32_t firstPacket = kTgaHeaderBytes + idLength + mapBytes;
    if (firstPacket > size) return false;
    picture->width = Read16(data + 12);
    picture->height = Read16(data + 14);
    picture->firstPacket = firstPacket;
    picture->topDown = (descriptor & kTopDown) != 0;
    picture->rightToLeft = (descriptor & kRightToLeft) != 0;
    return true;
}

uint32_t DecodeTga(const uint8_t* data, uint32_t size, const TgaPicture& picture,
                   const TgaTarget& target) {
    uint32_t at = picture.firstPacket;
    if (data == nullptr || at > size) return 0;
    for (uint32_t stored = 0; stored < picture.height; ++stored) {
        const LineWriter writer = WriterFor(picture, target, stored);
        uint32_t count = 0;
        while (count < picture.width) {
            if (at == size) return stored;
            const uint8_t head = data[at++];
            const uint32_t pixels = (head & 0x7Fu) + 1;
            const uint32_t kept = pixels < picture.width - count ? pixels : picture.width - count;
            if ((head & 0x80u) != 0) {
                if (size - at < kPixelBytes) return stored;
                const uint32_t pixel = ReadPixel(data + at);
                at += kPixelBytes;
                for (uint32_t i = 0; i < kept; ++i) writer.Put(count + i, pixel);
            } else {
                for (uint32_t i = 0; i < pixels; ++i) {
                    if (size - at < kPixelBytes) return stored;
                    if (i < kept) writer.Put(count + i, ReadPixel(data + at));
                    at += kPixelBytes;
                }
            }
            count += kept;
        }
    }
    return picture.height;
}

}  // namespace zova
