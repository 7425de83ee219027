// Crafted run-length TGA data for the picture tests: a header with any
// field, packets given one by one (even ones no encoder would make) and the
// TGA 2.0 footer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zova_test {

struct TgaHeaderFields {
    uint32_t width = 1, height = 1;
    uint8_t imageType = 10, depth = 32, descriptor = 0;
    uint8_t idLength = 0, mapType = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
};

class TgaBytes {
public:
    explicit TgaBytes(const TgaHeaderFields& h) {
        bytes_ = {h.idLength, h.mapType, h.imageType, 0, 0,
                  uint8_t(h.mapLength), uint8_t(h.mapLength >> 8), h.mapEntryBits,
                  0, 0, 0, 0,
                  uint8_t(h.width), uint8_t(h.width >> 8), uint8_t(h.height), uint8_t(h.height >> 8),
                  h.depth, h.descriptor};
    }
    TgaBytes(uint32_t width, uint32_t height) : TgaBytes(Fields(width, height)) {}

    // `count` copies of one pixel (1 to 128).
    TgaBytes& Run(uint32_t count, uint32_t pixel) {
        bytes_.push_back(uint8_t(0x80 | (count - 1)));
        Pixel(pixel);
        return *this;
    }
    // A literal packet of the given pixels (1 to 128).
    TgaBytes& Raw(std::initializer_list<uint32_t> pixels) {
        bytes_.push_back(uint8_t(pixels.size() - 1));
        for (uint32_t p : pixels) Pixel(p);
        return *this;
    }
    TgaBytes& Raw(const std::vector<uint32_t>& pixels) {
        bytes_.push_back(uint8_t(pixels.size() - 1));
        for (uint32_t p : pixels) Pixel(p);
        return *this;
    }
    TgaBytes& Bytes(std::initializer_list<uint8_t> raw) {
        bytes_.insert(bytes_.end(), raw);
        return *this;
    }
    TgaBytes& Footer() {
        bytes_.insert(bytes_.end(), 8, 0);
        for (const char* s = "TRUEVISION-XFILE."; *s != 0; ++s) bytes_.push_back(uint8_t(*s));
        bytes_.push_back(0);
        return *this;
    }
    // The bytes so far, the last `cut` of them left off.
    std::vector<uint8_t> Take(size_t cut = 0) const {
        return {bytes_.begin(), bytes_.end() - ptrdiff_t(cut)};
    }

private:
    static TgaHeaderFields Fields(uint32_t width, uint32_t height) {
        TgaHeaderFields h;
        h.width = width;
        h.height = height;
        return h;
    }
    // Blue, green, red, alpha.
    void Pixel(uint32_t p) {
        for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(uint8_t(p >> shift));
    }
    std::vector<uint8_t> bytes_;
};

}  // namespace zova_test
