// VideoSystem tells a 525-line frame (1) and a 625-line frame (2) from any
// other size (0).
#include <gtest/gtest.h>

#include <cstdint>

#include "zova32.h"

namespace {

struct SizeCase {
    uint32_t width, height, expected;
};

TEST(VideoSystem, ClassifiesEveryVideoSizeAndNothingElse) {
    const SizeCase cases[] = {
        // Every width of the table with every height of the table. 640 is
        // a 525-line width only.
        {640, 480, 1}, {640, 486, 1}, {640, 560, 0}, {640, 576, 0},
        {720, 480, 1}, {720, 486, 1}, {720, 560, 2}, {720, 576, 2},
        {736, 480, 1}, {736, 486, 1}, {736, 560, 2}, {736, 576, 2},
        {768, 480, 1}, {768, 486, 1}, {768, 560, 2}, {768, 576, 2},
        // Near misses, swapped dimensions and sizes that only match in their
        // low 16 bits.
        {720, 485, 0}, {720, 577, 0}, {719, 576, 0}, {721, 480, 0},
        {704, 480, 0}, {704, 576, 0}, {800, 600, 0}, {480, 720, 0},
        {576, 720, 0}, {0, 0, 0}, {720, 0x10000 + 576, 0},
        {0x10000 + 720, 480, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 0},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(c.expected, VideoSystem(c.width, c.height)) << c.width << " x " << c.height;
    }
}

}  // namespace
