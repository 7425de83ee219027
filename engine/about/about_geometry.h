// Where things lie in the About window, in client pixels. Rectangles are
// left, top, right, bottom, with the right and bottom edges outside.
#pragma once

#include <cstdint>

namespace zova {

struct Area {
    int32_t left, top, right, bottom;
};

constexpr int32_t kAboutWidth = 480;
constexpr int32_t kAboutHeight = 320;

constexpr Area kTitleArea = {10, 110, 460, 140};   // help cursor; opens the help page
constexpr Area kInfoArea = {10, 140, 230, 290};    // opens the Advanced dialog
constexpr Area kFooterArea = {160, 292, 320, 306}; // hand cursor; footer; opens the web address

// The title's bottom centre, the heading's top left, the information
// block's rectangle and the logo's top left.
constexpr int32_t kTitleX = kAboutWidth / 2, kTitleY = 144;
constexpr int32_t kHeadingX = 30, kHeadingY = 150;
constexpr Area kInfoBlockArea = {30, 180, 150, kAboutHeight + 160};
constexpr int32_t kLogoX = 35, kLogoY = 35;

constexpr bool Contains(const Area& area, int32_t x, int32_t y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// The parts of the window that a pointer or a click can be in, in the order
// they are tested.
enum class AboutPart { Title, Footer, Info, Elsewhere };

constexpr AboutPart PartAt(int32_t x, int32_t y) {
    return Contains(kTitleArea, x, y)    ? AboutPart::Title
           : Contains(kFooterArea, x, y) ? AboutPart::Footer
           : Contains(kInfoArea, x, y)   ? AboutPart::Info
                                         : AboutPart::Elsewhere;
}

}  // namespace zova
