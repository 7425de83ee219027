// Engine frames made from pictures and back: BGRA (one pixel per word, bytes
// blue, green, red, alpha) and YU10 (two pixels per word, bytes V, Y, U, Y).
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"
#include "zova32.h"

namespace zova_cli {

struct Frame {
    uint32_t width = 0;   // pixels per line; even for YU10
    uint32_t height = 0;
    uint32_t format = 0;  // ZOVA_FORMAT_YU10, or 0 for BGRA
    std::vector<uint32_t> words;

    uint32_t WordsPerLine() const { return ZovaWordsPerLine(width, format); }
};

// Alpha is kept as it is.
Frame ToBgraFrame(const Picture& picture);

// The width is rounded down to even, dropping the last column of an odd
// picture. Each pixel is converted with RGB2YUV8; the pair's word carries
// both lumas and the rounded mean of the two chromas. Alpha is lost.
Frame ToYu10Frame(const Picture& picture);

// BGRA as it is; YU10 through YUV2RGB8, with alpha 255.
Picture ToPicture(const Frame& frame);

// One BGRA colour word (alpha 255) in the frame format: for YU10 through
// RGB2YUVPixel.
uint32_t ColourWord(uint8_t red, uint8_t green, uint8_t blue, uint32_t format);

}  // namespace zova_cli
