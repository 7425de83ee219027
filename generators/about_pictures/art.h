// The About window's pictures as the generator draws them: the background
// with the product's wordmark and the frames of the turning logo. Pixels
// are BGRA words (alpha in the top byte), lines top-down.
#pragma once

#include <cstdint>
#include <vector>

namespace about_pictures {

constexpr uint32_t kBackgroundWidth = 480;
constexpr uint32_t kBackgroundHeight = 320;
constexpr uint32_t kLogoFrames = 50;
constexpr uint32_t kLogoSize = 64;

// The TrueType font of the wordmark (DejaVu Sans Bold unless the build is
// told another), read by the generator and by the tests that draw the
// background again.
constexpr const char kWordmarkFont[] = ZOVA_WORDMARK_FONT;

// The 480x320 background: a black field inside a light-grey bevelled
// border, the wordmark "ZOVA FX" across the upper part in anti-aliased type
// from `font` (the bytes of a TrueType file). Every pixel is opaque. False,
// with the picture untouched, when the font cannot be read.
bool DrawBackground(const std::vector<uint8_t>& font, std::vector<uint32_t>* picture);

// Frame `index` (0 to 49) of the logo, 64x64: a pyramid of four coloured
// triangles turned by index / 50 of a full turn about its upright axis,
// seen from a little above and lit from the upper left. Pixels the pyramid
// does not touch are 0 (alpha 0: transparent); the others have alpha 255,
// their colour the share of the pixel the faces cover (anti-aliased against
// black).
std::vector<uint32_t> DrawLogoFrame(uint32_t index);

// The bytes of a file, or an empty vector when it cannot be read.
std::vector<uint8_t> ReadFile(const char* path);

}  // namespace about_pictures
