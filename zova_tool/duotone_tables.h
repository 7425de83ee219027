// The lookup tables of Duotone and Duotone2, made from two or three
// colours: shadows at brightness 0, highlights at full brightness, and
// mid-tones, when given, at half brightness, with straight lines between.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "picture.h"

namespace zova_cli {

struct DuotoneColours {
    Rgb shadows = {0, 0, 0};
    std::optional<Rgb> midtones;
    Rgb highlights = {255, 255, 255};
};

// Entries of a table for BGRA frames: index i stands for brightness i / 2040.
constexpr uint32_t kBgraToneEntries = 2041;
// Entries of a table for YU10 frames: one per luma byte.
constexpr uint32_t kYu10ToneEntries = 256;

// The colour at brightness n / d (0 <= n <= d): each byte on the straight
// line between the colours around it, rounded half up.
Rgb DuotoneColourAt(const DuotoneColours& colours, uint32_t n, uint32_t d);

// The table of the frame format: BGRA words with alpha 255, or YU10 words
// (V, Y, U, Y) of the colour at brightness luma / 255, through RGB2YUV8.
std::vector<uint32_t> DuotoneTable(const DuotoneColours& colours, uint32_t format);

}  // namespace zova_cli
