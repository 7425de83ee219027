// The Stop kernel against its reference, on guarded frames, on every
// instruction set, directly, through the band renderer and its export.
#include "isas.h"
#include "stop/family.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "frames.h"
#include "kernel_list.h"
#include "render.h"
#include "stop_reference.h"

namespace {

using zova::Arithmetic;
using zova::Isa;
using namespace zova_test;

void RunStop(const RenderJob& job, uint32_t firstRow, uint32_t rowEnd, Isa isa) {
    const RenderSlice slice = {&job, 0, job.width, firstRow, rowEnd};
    zova::RunStop(&slice, {Arithmetic::Plain, isa});
}

// source[0] and both field frames, each in a guarded buffer of exactly its
// size, and a job over them; the field frames start with random bytes, so
// a line left alone shows.
struct StopFrames {
    StopFrames(uint32_t width, uint32_t height, uint32_t format, uint32_t mode)
        : source(width, height, format), job(MakeJob(width, height, format)) {
        for (int q = 0; q < 2; ++q) {
            field[q] = std::make_unique<TestFrame>(width, height, format);
            job.fieldDest[q] = field[q]->buffer.bytes();
        }
        job.source[0] = source.buffer.bytes();
        job.mode = mode;
    }
    void Randomise(uint32_t seed) {
        source.buffer.Load(SmoothLines(seed));
        for (int q = 0; q < 2; ++q)
            field[q]->buffer.Load(RandomBytes(field[q]->buffer.size(), seed + 1 + q));
    }
    // Lines that differ little from one line to the next in two words of
    // three, so that the blend meets measures below its threshold, and
    // random bytes in the third.
    Bytes SmoothLines(uint32_t seed) const {
        const uint32_t words = source.words, height = source.height;
        const Bytes base = RandomBytes(size_t(words) * 4, seed);
        const Bytes noise = RandomBytes(size_t(words) * height * 4, seed + 7);
        Bytes out(noise.size());
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < words; ++x) {
                for (int k = 0; k < 4; ++k) {
                    const size_t i = (size_t(y) * words + x) * 4 + k;
                    const int nearby = base[x * 4 + k] + noise[i] % 7 - 3;
                    out[i] = x % 3 == 2 ? noise[i]
                                        : uint8_t(nearby < 0     ? 0
                                                  : nearby > 255 ? 255
                                                                 : nearby);
                }
            }
        }
        return out;
    }
    // The field frames as they are now, and the reference's view of them.
    struct Snapshot {
        Bytes field[2];
        Bytes* dest[2];
    };
    Snapshot Fields() const {
        Snapshot s;
        for (int q = 0; q < 2; ++q) {
            s.field[q] = field[q]->buffer.Snapshot();
            s.dest[q] = job.fieldDest[q] != nullptr ? &s.field[q] : nullptr;
        }
        return s;
    }
    void ExpectFields(const Snapshot& expected) const {
        for (int q = 0; q < 2; ++q)
            EXPECT_EQ(expected.field[q], field[q]->buffer.Snapshot()) << "fieldDest[" << q << "]";
    }
    TestFrame source;
    std::unique_ptr<TestFrame> field[2];
    RenderJob job;
};

// ---------------------------------------------------------------------------

using PathCase = std::tuple<uint32_t /*mode*/, Isa, uint32_t /*format*/>;

class StopPaths : public ::testing::TestWithParam<PathCase> {};

// Seeded frames of odd and even widths and of 1 to 7 lines, over slices
// that hold the first line, the last, both or neither; source[0] must be
// unchanged, and so must every line of the field frames outside the slice.
TEST_P(StopPaths, MatchReferenceOnEveryWidth) {
    const auto [mode, isa, format] = GetParam();
    if (isa > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << zova::IsaName(isa);
    const uint32_t widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 33, 721};
    for (uint32_t width : widths) {
        for (uint32_t height : {1u, 2u, 3u, 6u, 7u}) {
            const std::pair<uint32_t, uint32_t> slices[] = {
                {0, height}, {1, height}, {0, 1}, {height - 1, height}, {1, height - 1}};
            for (const auto& [first, end] : slices) {
                SCOPED_TRACE("width " + std::to_string(width) + " height " +
                             std::to_string(height) + " lines " + std::to_string(first) + ".." +
                             std::to_string(end));
                StopFrames frames(width, height, format, mode);
                frames.Randomise(width * 31 + height);
                const Bytes source = frames.source.buffer.Snapshot();
                StopFrames::Snapshot expected = frames.Fields();
                ReferenceStop(frames.job, source, first, end, expected.dest);

                RunStop(frames.job, first, end, isa);

                frames.ExpectFields(expected);
                ASSERT_EQ(source, frames.source.buffer.Snapshot());
                if (HasFailure()) return;
            }
        }
    }
}

std::string PathName(const ::testing::TestParamInfo<PathCase>& info) {
    const auto [mode, isa, format] = info.param;
    return "Mode" + std::to_string(mode) + "_" + zova::IsaName(isa) + "_" +
           (format == ZOVA_FORMAT_YU10 ? "YU10" : "BGRA");
}

INSTANTIATE_TEST_SUITE_P(AllPaths, StopPaths,
                         ::testing::Combine(::testing::Values(0u, 1u, 2u, 3u),
                                            ::testing::ValuesIn(kEveryIsa),
                                            ::testing::Values(0u, ZOVA_FORMAT_YU10)),
                         PathName);

// Every measure the blend can meet up to its threshold, and beyond: one
// word for every d = Up + Down - 2 C in -27..27 on bytes 0..2 (27² = 729),
// with C, the split of d between Up and Down, and byte 3 varied.
TEST(StopBlend, EveryMeasureMatchesTheFloatingPointWeight) {
    const int range = 27, side = 2 * range + 1;
    const uint32_t words = side * side * side;
    StopFrames frames(words, 3, 0, 2);
    const Bytes byte3 = RandomBytes(size_t(words) * 3, 5);
    uint8_t* up = frames.source.buffer.bytes();
    uint8_t* centre = up + words * 4;
    uint8_t* down = centre + words * 4;
    for (uint32_t x = 0; x < words; ++x) {
        int d[3] = {int(x % side) - range, int(x / side % side) - range,
                    int(x / side / side) - range};
        for (int j = 0; j < 3; ++j) {
            const int c = 100 + int((x * 7 + j) % 50), half = d[j] / 2 + int(x % 3) - 1;
            centre[x * 4 + j] = uint8_t(c);
            up[x * 4 + j] = uint8_t(c + half);
            down[x * 4 + j] = uint8_t(c + d[j] - half);
        }
        up[x * 4 + 3] = byte3[3 * x];
        centre[x * 4 + 3] = byte3[3 * x + 1];
        down[x * 4 + 3] = byte3[3 * x + 2];
    }
    const Bytes source = frames.source.buffer.Snapshot();
    for (Isa isa : AvailableIsas()) {
        SCOPED_TRACE(zova::IsaName(isa));
        StopFrames::Snapshot expected = frames.Fields();
        ReferenceStop(frames.job, source, 1, 2, expected.dest);
        RunStop(frames.job, 1, 2, isa);
        frames.ExpectFields(expected);
    }
}

// ---------------------------------------------------------------------------
// The worked cases: lines Up, C and Down of two words each; O is line 1 of
// fieldDest[1], which starts as 0xEEEEEEEE.

TEST(StopWorkedCases, RebuildTheMiddleLineAsDocumented) {
    struct Case {
        uint32_t mode, up, c, down, expected;
    };
    const Case cases[] = {
        {1, 0x0A0A0A0A, 0x77777777, 0x15151515, 0x0F0F0F0F},  // (10 + 21) >> 1 = 15
        {2, 0x010A0A0A, 0x99141414, 0x551E1E1E, 0x99141414},  // E = 0: C, byte 3 too
        // E = 3072: k = 32768, the line average, byte 3 included.
        {2, 0x20000000, 0x90101010, 0x40000000, 0x30000000},
        // E = 256: k = 10922, t = 43692; (43692 * 8) >> 16 = 5.
        {2, 0x00000000, 0x00000008, 0x00000000, 0x00000005},
        // E = 768: k = 32768, the average of 16 and 0.
        {2, 0x00101010, 0x00000000, 0x00000000, 0x00080808},
        // E = 27² + 6² + 1² = 766: k = 32682, t = 172: 63, 52 (the average
        // would give 53) and 50.
        {2, 0x0033384D, 0x00323232, 0x00323232, 0x0032343F},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        for (Isa isa : AvailableIsas()) {
            SCOPED_TRACE("case " + std::to_string(i) + " on " + zova::IsaName(isa));
            StopFrames frames(2, 3, 0, c.mode);
            uint32_t* source = frames.source.buffer.words();
            const uint32_t lines[3] = {c.up, c.c, c.down};
            for (int w = 0; w < 6; ++w) source[w] = lines[w / 2];
            std::memset(frames.field[1]->buffer.bytes(), 0xEE, frames.field[1]->buffer.size());
            RunStop(frames.job, 1, 2, isa);
            EXPECT_EQ(c.expected, frames.field[1]->buffer.words()[2]) << std::hex << c.expected;
            EXPECT_EQ(c.expected, frames.field[1]->buffer.words()[3]) << std::hex << c.expected;
            EXPECT_EQ(c.c, frames.field[0]->buffer.words()[2]);  // C copied into the other field
        }
    }
}

// Four lines of one word, line y holding 10 (y + 1)² in every byte: 10, 40,
// 90, 160. Each field frame is given as the byte of each of its lines,
// 0xEE where the line is left alone. Mode 0: fieldDest[0] gets lines 1, 1,
// 3, 3 and fieldDest[1] lines 0, 2, 2, 2 (the last line repeats the one
// above). Modes 1 and 2 repeat the line below on the first line and the one
// above on the last, and mix the others (these lines differ enough for the
// blend to give their average). Other modes rebuild nothing but still copy
// every line into the other field.
TEST(StopWorkedCases, RebuildEachLineOfFourByMode) {
    struct Case {
        uint32_t mode;
        std::vector<int> field0, field1;
    };
    const Case cases[] = {
        {0, {40, 40, 160, 160}, {10, 90, 90, 90}},
        {1, {40, 40, 100, 160}, {10, 50, 90, 90}},
        {2, {40, 40, 100, 160}, {10, 50, 90, 90}},
        {3, {0xEE, 40, 0xEE, 160}, {10, 0xEE, 90, 0xEE}},
        {0x80000000u, {0xEE, 40, 0xEE, 160}, {10, 0xEE, 90, 0xEE}},
    };
    for (const Case& c : cases) {
        for (Isa isa : AvailableIsas()) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " on " + zova::IsaName(isa));
            StopFrames frames(1, 4, 0, c.mode);
            for (uint32_t y = 0; y < 4; ++y)
                frames.source.buffer.words()[y] = 10 * (y + 1) * (y + 1) * 0x01010101u;
            for (int q = 0; q < 2; ++q) std::memset(frames.field[q]->buffer.bytes(), 0xEE, 16);
            RunStop(frames.job, 0, 4, isa);
            for (int q = 0; q < 2; ++q) {
                const std::vector<int>& expected = q == 0 ? c.field0 : c.field1;
                for (uint32_t y = 0; y < 4; ++y) {
                    EXPECT_EQ(uint32_t(expected[y]) * 0x01010101u,
                              frames.field[q]->buffer.words()[y])
                        << "fieldDest[" << q << "] line " << y;
                }
            }
        }
    }
}

// A null fieldDest[0]: fieldDest[1] gets the even lines copied and the odd
// lines rebuilt, and nothing else is written.
TEST(StopWorkedCases, NullDestinationIsSkipped) {
    for (uint32_t mode : {0u, 1u, 2u, 3u}) {
        for (int missing = 0; missing < 2; ++missing) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " without fieldDest[" +
                         std::to_string(missing) + "]");
            StopFrames frames(19, 7, 0, mode);
            frames.Randomise(mode * 2 + missing);
            frames.job.fieldDest[missing] = nullptr;
            const Bytes source = frames.source.buffer.Snapshot();
            const Bytes untouched = frames.field[missing]->buffer.Snapshot();
            StopFrames::Snapshot expected = frames.Fields();
            ReferenceStop(frames.job, source, 0, 7, expected.dest);
            RunStop(frames.job, 0, 7, zova::BestIsa());
            EXPECT_EQ(expected.field[1 - missing], frames.field[1 - missing]->buffer.Snapshot());
            EXPECT_EQ(untouched, frames.field[missing]->buffer.Snapshot());
            EXPECT_EQ(source, frames.source.buffer.Snapshot());
        }
    }
}

// ---------------------------------------------------------------------------
// What a caller may get wrong: Stop keeps to the frames (which end at a
// no-access page, so a read of a line below the last would fault).

// A one-line frame has no neighbour: in every mode its rebuilt field gets
// nothing, and the other field still gets the line.
TEST(StopHostileInputs, OneLineFrameRebuildsNothing) {
    for (uint32_t mode : {0u, 1u, 2u}) {
        for (Isa isa : AvailableIsas()) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " on " + zova::IsaName(isa));
            StopFrames frames(11, 1, 0, mode);
            frames.Randomise(mode);
            const Bytes field0 = frames.field[0]->buffer.Snapshot();
            RunStop(frames.job, 0, 1, isa);
            EXPECT_EQ(field0, frames.field[0]->buffer.Snapshot());
            EXPECT_EQ(frames.source.buffer.Snapshot(), frames.field[1]->buffer.Snapshot());
        }
    }
}

// Slices that reach past the last line stop at it; slices that start at
// or past it, and inverted ones, change nothing; a null source[0] is no
// work.
TEST(StopHostileInputs, SlicesKeepInsideTheFrame) {
    for (uint32_t mode : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        StopFrames frames(13, 5, ZOVA_FORMAT_YU10 * (mode & 1), mode);
        frames.Randomise(70 + mode);
        const Bytes source = frames.source.buffer.Snapshot();
        const StopFrames::Snapshot before = frames.Fields();
        for (const auto& [first, end] :
             {std::pair<uint32_t, uint32_t>{5, 9}, {7, 0xFFFFFFFFu}, {4, 2}}) {
            RunStop(frames.job, first, end, zova::BestIsa());
            frames.ExpectFields(before);
        }
        RenderJob noSource = frames.job;
        noSource.source[0] = nullptr;
        RunStop(noSource, 0, 5, zova::BestIsa());
        frames.ExpectFields(before);

        for (uint32_t end : {8u, 0xFFFFFFFFu}) {
            StopFrames::Snapshot expected = frames.Fields();
            ReferenceStop(frames.job, source, 2, 5, expected.dest);
            RunStop(frames.job, 2, end, zova::BestIsa());
            frames.ExpectFields(expected);
        }
    }
}

// ---------------------------------------------------------------------------
// Through the band renderer and the export: the band split must not show,
// although bands read the lines next to theirs.

TEST(StopThroughRender, AnyWorkerCountGivesTheSameFrames) {
    const zova::KernelInfo* kernel = zova::FindKernel("Stop");
    ASSERT_NE(nullptr, kernel);
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (uint32_t mode : {0u, 1u, 2u}) {
            for (uint32_t workers : {1u, 2u, 3u, 7u, 32u}) {
                SCOPED_TRACE("mode " + std::to_string(mode) + " workers " +
                             std::to_string(workers));
                StopFrames frames(37, 11, format, mode);
                frames.Randomise(90 + workers);
                const uint32_t margin = workers < 11 ? 1 : 0;
                frames.job.marginY = margin;
                const StopFrames::Snapshot before = frames.Fields();
                StopFrames::Snapshot expected = frames.Fields();
                ReferenceStop(frames.job, frames.source.buffer.Snapshot(), margin, 11 - margin,
                              expected.dest);
                ASSERT_EQ(0u, zova::RenderOnWorkers(&frames.job, kernel->run,
                                                    {Arithmetic::Plain, zova::BestIsa()}, workers));
                frames.ExpectFields(expected);

                for (int q = 0; q < 2; ++q) frames.field[q]->buffer.Load(before.field[q]);
                ASSERT_EQ(0u, zova::RenderOnWorkers(&frames.job, kernel->exported, workers));
                frames.ExpectFields(expected);
            }
        }
    }
}

}  // namespace
