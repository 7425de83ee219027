// Run-length true-colour TGA 2.0 files of 32 bits a pixel, as the engine's
// picture resources are stored.
#pragma once

#include <cstdint>
#include <vector>

namespace about_pictures {

// The file of a picture given as BGRA words, lines top-down: the 18-byte
// header (image type 10, pixel depth 32, descriptor 0: the bottom line is
// stored first), the lines from the bottom up, each in packets of its own
// (a run for two or more equal pixels in a row, literal packets between
// them, 128 pixels at most each), and the 26-byte footer with no extension
// or developer area.
std::vector<uint8_t> EncodeTga(const uint32_t* pixels, uint32_t width, uint32_t height);

}  // namespace about_pictures
