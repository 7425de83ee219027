// The Edge kernel on every instruction set against a per-byte reference, on
// frames guarded before and after, with slices that reach past the words it
// may compute; the worked values; through the band renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "edge/family.h"
#include "frames.h"
#include "isas.h"
#include "render.h"

namespace {

using zova::Arithmetic;
using zova::Isa;
using namespace zova_test;

// source[0] and a distinct dest, both guarded on the same side.
struct EdgeFrames {
    EdgeFrames(uint32_t width, uint32_t height, uint32_t format, Guard guard = Guard::After)
        : source(width, height, format, guard),
          dest(width, height, format, guard),
          job(MakeJob(width, height, format)) {
        job.source[0] = source.buffer.bytes();
        job.dest = dest.buffer.bytes();
    }
    void Randomise(uint32_t seed) {
        source.buffer.Load(RandomBytes(source.buffer.size(), seed));
        dest.buffer.Load(RandomBytes(dest.buffer.size(), seed + 1));
    }
    TestFrame source, dest;
    RenderJob job;
};

int Abs(int v) { return v < 0 ? -v : v; }
int AtMost255(int v) { return v > 255 ? 255 : v; }

// dest as Edge must leave it: a word is computed when it lies in the
// slice's columns and lines, has a word on either side in its line, has a
// line marginY above it, and lies in the frame; all others keep their bytes.
std::vector<uint8_t> ReferenceEdge(const RenderJob& job, const RenderSlice& slice,
                                   const std::vector<uint8_t>& src, std::vector<uint8_t> dest) {
    const uint64_t n = WordsPerLine(job.width, job.format);
    auto byte = [&](uint64_t y, uint64_t x, int k) { return int(src[(y * n + x) * 4 + k]); };
    for (uint64_t y = 0; y < job.height; ++y) {
        if (y < slice.firstRow || y >= slice.rowEnd || y < job.marginY) continue;
        for (uint64_t x = 1; x + 1 < n; ++x) {
            if (x < slice.firstColumn || x >= slice.columnEnd) continue;
            int v[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = Abs(4 * byte(y, x, k) - 2 * byte(y - job.marginY, x, k) -
                           byte(y, x - 1, k) - byte(y, x + 1, k));
                dest[(y * n + x) * 4 + k] = uint8_t(AtMost255(v[k]));
            }
            dest[(y * n + x) * 4 + 3] = uint8_t(AtMost255(v[0] + 2 * v[1] + 2 * v[2]));
        }
    }
    return dest;
}

// Runs Edge on the slice and compares dest with the reference; source[0]
// must be unchanged.
void ExpectEdge(EdgeFrames& f, const RenderSlice& slice, Isa isa) {
    const auto src = f.source.buffer.Snapshot(), dest = f.dest.buffer.Snapshot();
    zova::RunEdge(&slice, {Arithmetic::Plain, isa});
    EXPECT_EQ(ReferenceEdge(f.job, slice, src, dest), f.dest.buffer.Snapshot());
    EXPECT_EQ(src, f.source.buffer.Snapshot());
}

std::string SliceText(const RenderSlice& s) {
    return "columns [" + std::to_string(s.firstColumn) + ", " + std::to_string(s.columnEnd) +
           ") lines [" + std::to_string(s.firstRow) + ", " + std::to_string(s.rowEnd) + ")";
}

// ---------------------------------------------------------------------------

using EdgeCase = std::tuple<Isa, uint32_t /*format*/, Guard>;

class EdgePaths : public ::testing::TestWithParam<EdgeCase> {};

// Seeded random frames of odd and even widths, several margins, and column
// ranges exact, inside and reaching past the words of a line.
TEST_P(EdgePaths, MatchReferenceOnEveryWidth) {
    const auto [isa, format, guard] = GetParam();
    if (isa > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << zova::IsaName(isa);
    const uint32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 17, 18, 19, 20, 21, 33, 34, 721};
    const uint32_t height = 7;
    for (uint32_t width : widths) {
        for (uint32_t marginY : {0u, 1u, 2u, 5u}) {
            EdgeFrames f(width, height, format, guard);
            f.job.marginY = marginY;
            const uint32_t n = f.source.words;
            const RenderSlice slices[] = {
                {&f.job, 0, width, 0, height},                   // as Render gives with no margins
                {&f.job, 1, n > 0 ? n - 1 : 0, marginY, height},  // exactly the computable words
                {&f.job, 3, n > 2 ? n - 2 : 0, 1, height - 1},
            };
            for (const RenderSlice& slice : slices) {
                SCOPED_TRACE("width " + std::to_string(width) + " marginY " +
                             std::to_string(marginY) + " " + SliceText(slice));
                f.Randomise(width * 31 + marginY);
                ExpectEdge(f, slice, isa);
            }
        }
    }
}

std::string EdgeName(const ::testing::TestParamInfo<EdgeCase>& info) {
    const auto [isa, format, guard] = info.param;
    return std::string(zova::IsaName(isa)) + (format == ZOVA_FORMAT_YU10 ? "_YU10" : "_BGRA") +
           (guard == Guard::Before ? "_GuardBefore" : "_GuardAfter");
}

INSTANTIATE_TEST_SUITE_P(AllForms, EdgePaths,
                         ::testing::Combine(::testing::ValuesIn(kEveryIsa),
                                            ::testing::Values(0u, ZOVA_FORMAT_YU10),
                                            ::testing::Values(Guard::After, Guard::Before)),
                         EdgeName);

// ---------------------------------------------------------------------------
// Runs of every length from 1 to 40 words starting on every word of a
// 64-byte block of dest, with the source's lines on the same word of their
// blocks or on others, and the line above on the same words as the line
// (lines of 64 words) or three words on (67): the wide forms split a line
// at dest's 64-byte boundaries into a head, whole vectors and a tail, and
// may load the line above in aligned blocks, which must not show.

TEST(EdgeAlignment, EveryStartAndShortLengthMatchesTheReference) {
    struct Layout {
        uint32_t width;      // words per line
        uint32_t destShift;  // dest lies this many words past a 64-byte boundary
    };
    const Layout layouts[] = {{64, 0}, {64, 1}, {64, 7}, {64, 15},
                              {67, 0}, {67, 1}, {67, 7}, {67, 15}};
    const uint32_t height = 2;
    for (Isa isa : AvailableIsas()) {
        for (const Layout& layout : layouts) {
            EdgeFrames f(layout.width, height, 0);
            GuardedBuffer shifted(f.dest.buffer.size() + 64);
            const size_t at = 64 - 4 * layout.destShift;
            f.job.dest = shifted.bytes() + at;
            f.job.marginY = 1;
            for (uint32_t first = 1; first <= 16; ++first) {
                for (uint32_t length = 1; length <= 40; ++length) {
                    SCOPED_TRACE(std::string(zova::IsaName(isa)) + " width " +
                                 std::to_string(layout.width) + ", dest shifted " +
                                 std::to_string(layout.destShift) + " words, columns from " +
                                 std::to_string(first) + ", " + std::to_string(length) +
                                 " words");
                    f.source.buffer.Load(
                        RandomBytes(f.source.buffer.size(), first * 41 + length));
                    shifted.Load(RandomBytes(shifted.size(), length * 7 + layout.destShift));
                    const auto src = f.source.buffer.Snapshot(), around = shifted.Snapshot();
                    const std::vector<uint8_t> before(around.begin() + at,
                                                      around.begin() + at + f.dest.buffer.size());
                    const RenderSlice slice = {&f.job, first, first + length, 0, height};
                    zova::RunEdge(&slice, {Arithmetic::Plain, isa});
                    std::vector<uint8_t> expected = around;
                    const auto frame = ReferenceEdge(f.job, slice, src, before);
                    std::copy(frame.begin(), frame.end(), expected.begin() + at);
                    ASSERT_EQ(expected, shifted.Snapshot());
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Worked values: word 10 of line 1 of a 20-word line, inside the SIMD body
// of every form, with its neighbours L and R, and U on line 0.

struct WorkedEdge {
    const char* what;
    uint32_t c, l, r, u;
    uint32_t marginY;  // 0: U is C itself
    uint32_t expected;
};

TEST(EdgeWorkedValues, GiveTheDocumentedBytes) {
    const WorkedEdge cases[] = {
        {"uniform frame", 0x4D4D4D4D, 0x4D4D4D4D, 0x4D4D4D4D, 0x4D4D4D4D, 1, 0x00000000},
        {"uniform, marginY 0", 0x4D4D4D4D, 0x4D4D4D4D, 0x4D4D4D4D, 0, 0, 0x00000000},
        {"C = L = R = 100, U = 0", 0x64646464, 0x64646464, 0x64646464, 0, 1, 0xFFC8C8C8},
        {"U = 100, C = L = R = 0", 0, 0, 0, 0x64646464, 1, 0xFFC8C8C8},
        {"bright word itself", 0xFFFFFFFF, 0, 0, 0, 0, 0xFFFFFFFF},
        {"bright word on the left", 0, 0xFFFFFFFF, 0, 0, 0, 0xFFFFFFFF},
        {"bright word on the right", 0, 0, 0xFFFFFFFF, 0, 0, 0xFFFFFFFF},
        // 4C - 2C: 10, 20, 30; byte 3 = 10 + 2 * 20 + 2 * 30 = 110; C's alpha unread.
        {"horizontal only, byte 3 weighs 1, 2, 2", 0xAB0F0A05, 0, 0, 0, 0, 0x6E1E140A},
        // 4C: 20, 40, 60; byte 3 = 220.
        {"the same with U = 0", 0xAB0F0A05, 0, 0, 0, 1, 0xDC3C2814},
        // v = |4 - 9|, |8 - 9|, |12 - 18|: 5, 1, 6; byte 3 = 5 + 2 + 12.
        {"each neighbour in its own channel", 0x10030201, 0xFF000009, 0x00000900, 0x77090000, 1,
         0x13060105},
        {"4C alone beyond 255", 0x00FFFFFF, 0, 0, 0, 1, 0xFFFFFFFF},
        // v = (0, 63, 64): 254; v = (1, 63, 64): 255; v = (2, 63, 64): 256, limited.
        {"byte 3 at 254", 0x00101001, 0x00000104, 0, 0, 1, 0xFE403F00},
        {"byte 3 at 255", 0x00101001, 0x00000103, 0, 0, 1, 0xFF403F01},
        {"byte 3 at 256", 0x00101001, 0x00000102, 0, 0, 1, 0xFF403F02},
    };
    for (Isa isa : AvailableIsas()) {
        for (const WorkedEdge& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on " + zova::IsaName(isa));
            EdgeFrames f(20, 2, 0);
            uint32_t* src = f.source.buffer.words();
            src[20 + 9] = c.l;
            src[20 + 10] = c.c;
            src[20 + 11] = c.r;
            src[10] = c.u;
            f.job.marginY = c.marginY;
            const RenderSlice slice = {&f.job, 1, 19, 1, 2};
            zova::RunEdge(&slice, {Arithmetic::Plain, isa});
            EXPECT_EQ(c.expected, f.dest.buffer.words()[20 + 10]);
        }
    }
}

// ---------------------------------------------------------------------------
// Slices and jobs that would reach outside the frames: only the words that
// have both neighbours and a line marginY above, inside the frame, change.

TEST(EdgeBounds, SlicesReachingPastTheFrameComputeOnlyTheWordsInside) {
    const uint32_t kFar = 0xFFFFFFFFu;
    struct Bounds {
        uint32_t firstColumn, columnEnd, firstRow, rowEnd, marginY;
    };
    const Bounds cases[] = {
        {0, 10, 0, 6, 2},         // column 0, row 0 and the last column: left alone
        {0, 20, 0, 6, 1},         // a range in pixels, as Render gives a YU10 frame
        {0, kFar, 0, kFar, 0},    // everything, as far as the numbers go
        {2, 7, 4, 100, 3},        // lines past the frame's height
        {5, 3, 0, 6, 0},          // inverted columns
        {1, 9, 5, 2, 0},          // inverted lines
        {1, 9, 6, kFar, 0},       // lines all below the frame
        {kFar - 4, kFar, 0, 6, 0},  // columns all right of the frame
        {1, 9, 0, 6, 6},          // marginY as high as the frame
        {1, 9, 0, 6, kFar},       // marginY beyond any line
    };
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (Guard guard : {Guard::After, Guard::Before}) {
            for (Isa isa : AvailableIsas()) {
                for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
                    const Bounds& b = cases[i];
                    SCOPED_TRACE("case " + std::to_string(i) + " on " + zova::IsaName(isa) +
                                 (format == ZOVA_FORMAT_YU10 ? " YU10" : " BGRA"));
                    // Ten words per line in either format.
                    EdgeFrames f(format == ZOVA_FORMAT_YU10 ? 20 : 10, 6, format, guard);
                    f.Randomise(uint32_t(i) + 100);
                    f.job.marginY = b.marginY;
                    const RenderSlice slice = {&f.job, b.firstColumn, b.columnEnd, b.firstRow,
                                               b.rowEnd};
                    ExpectEdge(f, slice, isa);
                }
            }
        }
    }
}

// The first case above, spelt out: which words of dest change.
TEST(EdgeBounds, EdgeColumnsAndTopLinesAreLeftAlone) {
    EdgeFrames f(10, 6, 0);
    f.Randomise(7);
    std::memset(f.dest.buffer.bytes(), 0xEE, f.dest.buffer.size());
    f.job.marginY = 2;
    const RenderSlice slice = {&f.job, 0, 10, 0, 6};
    zova::RunEdge(&slice, {Arithmetic::Plain, zova::BestIsa()});
    const uint32_t* out = f.dest.buffer.words();
    for (uint32_t y = 0; y < 6; ++y) {
        for (uint32_t x = 0; x < 10; ++x) {
            const bool computed = y >= 2 && x >= 1 && x <= 8;
            if (!computed) {
                EXPECT_EQ(0xEEEEEEEEu, out[y * 10 + x]) << "line " << y << " word " << x;
            }
        }
    }
}

TEST(EdgeBounds, MissingFramesChangeNothing) {
    EdgeFrames f(16, 4, 0);
    f.Randomise(9);
    const auto dest = f.dest.buffer.Snapshot();
    RenderJob noSource = f.job;
    noSource.source[0] = nullptr;
    RenderJob noDest = f.job;
    noDest.dest = nullptr;
    for (const RenderJob* job : {&noSource, &noDest}) {
        const RenderSlice slice = {job, 0, 16, 0, 4};
        zova::RunEdge(&slice, {Arithmetic::Plain, zova::BestIsa()});
    }
    EXPECT_EQ(dest, f.dest.buffer.Snapshot());
}

// ---------------------------------------------------------------------------
// Through the band renderer, with the export itself as every worker's
// kernel: the band split must not show in the output.

TEST(EdgeThroughRender, AnyWorkerCountGivesTheSameFrame) {
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (uint32_t workers : {1u, 2u, 3u, 7u, 32u}) {
            SCOPED_TRACE(std::string(format == ZOVA_FORMAT_YU10 ? "YU10" : "BGRA") + " workers " +
                         std::to_string(workers));
            // 70 lines: the first band of 32 still ends at marginY.
            EdgeFrames f(37, 70, format);
            f.Randomise(workers);
            f.job.marginX = 1;
            f.job.marginY = 2;
            const auto src = f.source.buffer.Snapshot(), dest = f.dest.buffer.Snapshot();
            ASSERT_EQ(0u, zova::RenderOnWorkers(&f.job, Edge, workers));
            const RenderSlice frame = {&f.job, 1, 36, 2, 68};
            EXPECT_EQ(ReferenceEdge(f.job, frame, src, dest), f.dest.buffer.Snapshot());
        }
    }
}

}  // namespace
