/*
 * Fills two opaque pictures pixel by pixel: each picks a colour from the pixel's position, and Put
 * stores it with alpha 255. Both scale a position to a hue step that Hue turns into a colour, one
 * along x and the other along the distance from the centre. Nothing is kept between calls, so a
 * given size yields the same pixels.
 */
#include "test_pictures.h"

#include <algorithm>

namespace zova_generators {

namespace {

using zova_cli::MakePicture;
using zova_cli::Picture;

struct Rgb {
    uint8_t r, g, b;
};

constexpr uint32_t kHueSteps = 6 * 256;

// A full-saturation colour at hue 0..kHueSteps-1: red, yellow, green, cyan,
// blue, magenta and back toward red, 256 steps between each two.
Rgb Hue(uint32_t hue) {
    // Hue 300 falls in segment 1 with up 44 and down 211, which gives {211, 255, 0}, a yellow on
    // its way to green.
    const uint32_t segment = (hue / 256) % 6;
    const uint8_t up = uint8_t(hue % 256), down = uint8_t(255 - up);
    switch (segment) {
        case 0: return {255, up, 0};
        case 1: return {down, 255, 0};
        case 2: return {0, 255, up};
        case 3: return {0, down, 255};
        case 4: return {up, 0, 255};
        default: return {255, 0, down};
    }
}

void Put(Picture* picture, uint32_t x, uint32_t y, Rgb c) {
    uint8_t* p = picture->Pixel(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
}

// The square root rounded down, found one binary digit at a time without floating point. For n =
// 10 the steps at bit 4 and bit 1 both subtract, leaving root 4 and then 3.
uint32_t SquareRoot(uint64_t n) {
    uint64_t root = 0;
    for (uint64_t bit = uint64_t(1) << 62; bit != 0; bit >>= 2) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return uint32_t(root);
}

}  // namespace

Picture ColourBars(uint32_t width, uint32_t height) {
    static const Rgb kBars[7] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                                 {191, 0, 191},   {191, 0, 0},   {0, 0, 191}};
    const Rgb black = {0, 0, 0};
    // At height 486 the bars end at row 324, the ramp at row 405, and each parting line is 4 rows
    // thick.
    const uint32_t barsEnd = height * 2 / 3, rampEnd = height * 5 / 6;
    const uint32_t line = std::max<uint32_t>(1, height / 120);
    Picture picture = MakePicture(width, height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            Rgb c;
            if ((y >= barsEnd && y < barsEnd + line) || (y >= rampEnd && y < rampEnd + line)) {
                c = black;
            } else if (y < barsEnd) {
                c = kBars[uint64_t(x) * 7 / width];
            } else if (y < rampEnd) {
                // Dividing by width - 1 lets the last column reach 255; a width of 1 would divide
                // by zero, so it gets 0.
                const uint8_t level = width > 1 ? uint8_t(uint64_t(x) * 255 / (width - 1)) : 0;
                c = {level, level, level};
            } else {
                c = Hue(uint32_t(uint64_t(x) * kHueSteps / width));
            }
            Put(&picture, x, y, c);
        }
    }
    return picture;
}

Picture Rings(uint32_t width, uint32_t height) {
    const Rgb squares[2] = {{20, 40, 120}, {230, 130, 30}};
    const uint32_t square = std::max<uint32_t>(1, height / 9);
    // Thirteen ring widths from the centre: seven coloured rings (the first a
    // disc) with the checkerboard between them, the last ring whole.
    const uint32_t ring = std::max<uint32_t>(1, std::min(width, height) * 9 / 20 / 13);
    // For 720x486 a ring is 16 pixels wide and the radius 208.
    const uint32_t radius = 13 * ring;
    const int64_t cx = width / 2, cy = height / 2;
    Picture picture = MakePicture(width, height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const int64_t dx = int64_t(x) - cx, dy = int64_t(y) - cy;
            const uint32_t distance = SquareRoot(uint64_t(dx * dx + dy * dy));
            Rgb c = squares[(x / square + y / square) % 2];
            // Even ring numbers 0 to 12 are coloured. The test against radius also keeps the hue
            // below kHueSteps.
            if (distance < radius && (distance / ring) % 2 == 0) {
                c = Hue(uint32_t(uint64_t(distance) * kHueSteps / radius));
            }
            Put(&picture, x, y, c);
        }
    }
    return picture;
}

}  // namespace zova_generators
