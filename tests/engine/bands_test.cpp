// How a frame is cut into bands: the inner cuts sit at floor(i * height / N)
// of the whole frame; the margins trim only the outer bands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bands.h"
#include "frames.h"

namespace {

using zova_test::MakeJob;

struct BandCase {
    uint32_t height, workers, marginY;
    std::vector<std::pair<uint32_t, uint32_t>> bands;  // [firstRow, rowEnd)
};

TEST(PlanBands, CutsTheFrameIntoWholeLineBands) {
    const BandCase cases[] = {
        {480, 1, 0, {{0, 480}}},
        {480, 1, 10, {{10, 470}}},
        {480, 4, 10, {{10, 120}, {120, 240}, {240, 360}, {360, 470}}},
        {486, 4, 0, {{0, 121}, {121, 243}, {243, 364}, {364, 486}}},
        // A margin beyond the first cut empties the first band only.
        {480, 4, 150, {{150, 120}, {120, 240}, {240, 360}, {360, 330}}},
        // More bands than lines: some are empty, every line is in one band.
        {3, 5, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 3}}},
        // Margins larger than the frame end the last band at 0 instead of
        // wrapping past the frame's last line.
        {10, 1, 11, {{11, 0}}},
        {10, 2, 0xFFFFFFF0u, {{0xFFFFFFF0u, 5}, {5, 0}}},
        {0, 3, 0, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const BandCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        RenderJob job = MakeJob(720, c.height, 0);
        job.marginY = c.marginY;
        RenderSlice slices[ZOVA_MAX_WORKERS];
        zova::PlanBands(&job, c.workers, slices);
        for (uint32_t b = 0; b < c.workers; ++b) {
            EXPECT_EQ(&job, slices[b].job);
            EXPECT_EQ(c.bands[b].first, slices[b].firstRow) << "band " << b;
            EXPECT_EQ(c.bands[b].second, slices[b].rowEnd) << "band " << b;
        }
    }
}

TEST(PlanBands, ColumnsAreTheWidthLessTheMarginOnEveryBand) {
    const struct {
        uint32_t width, marginX, first, end;
    } cases[] = {{720, 0, 0, 720}, {720, 8, 8, 712}, {720, 720, 720, 0}, {720, 1000, 1000, 0}};
    for (const auto& c : cases) {
        RenderJob job = MakeJob(c.width, 100, 0);
        job.marginX = c.marginX;
        RenderSlice slices[3];
        zova::PlanBands(&job, 3, slices);
        for (const RenderSlice& s : slices) {
            EXPECT_EQ(c.first, s.firstColumn) << "marginX " << c.marginX;
            EXPECT_EQ(c.end, s.columnEnd) << "marginX " << c.marginX;
        }
    }
}

}  // namespace
