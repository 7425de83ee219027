// Conversions of one colour between RGB and YUV, and of one BGRA pixel word
// into a YU10 word.
#include <cstring>

#include "zova32.h"

namespace {

// Cut toward zero into a byte; the sums of RGB2YUV8 stay within 0..255.
uint8_t Truncate(double v) { return uint8_t(int(v)); }

uint8_t ClampTruncate(double v) {
    if (v < 0.0) return 0;
    if (v > 255.0) return 255;
    return uint8_t(int(v));
}

}  // namespace

extern "C" {

uint32_t ZOVA_CALL RGB2YUV8(uint32_t r, uint32_t g, uint32_t b, uint8_t* y, uint8_t* u,
                            uint8_t* v) {
    const double R = r & 0xFF, G = g & 0xFF, B = b & 0xFF;
    *y = Truncate(0.29903 * R + 0.587 * G + 0.11396 * B + 0.5);
    *u = Truncate(128.5 - 0.15068 * R - 0.29578 * G + 0.44646 * B);
    *v = Truncate(128.5 + 0.3532 * R - 0.29578 * G - 0.05742 * B);
    return 0;
}

uint32_t ZOVA_CALL YUV2RGB8(uint32_t y, uint32_t u, uint32_t v, uint8_t* r, uint8_t* g,
                            uint8_t* b) {
    const double Y = y & 0xFF, U = double(u & 0xFF) - 128.0, V = double(v & 0xFF) - 128.0;
    *r = ClampTruncate(Y + 1.9846 * V);
    *g = ClampTruncate(Y - 1.1011 * V - 0.3853 * U);
    *b = ClampTruncate(Y + 1.9846 * U);
    return 0;
}

// Both pixels of the YU10 word get the colour: bytes V, Y, U, Y.
uint32_t ZOVA_CALL RGB2YUVPixel(void* out, const void* in) {
    uint8_t bgra[4];
    std::memcpy(bgra, in, 4);
    uint8_t y, u, v;
    RGB2YUV8(bgra[2], bgra[1], bgra[0], &y, &u, &v);
    const uint8_t yu10[4] = {v, y, u, y};
    std::memcpy(out, yu10, 4);
    return 0;
}

}  // extern "C"
