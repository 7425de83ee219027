// FlipHorizontal, FlipVertical and Rotate on every instruction set against a
// per-word reference, on guarded frames, directly and through the band
// renderer; the worked cases; callers' values that could reach outside the
// frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "flip/family.h"
#include "frames.h"
#include "isas.h"
#include "render.h"

namespace {

using zova::Isa;
using namespace zova_test;

enum class Flip { Horizontal, Vertical, Rotate };

const char* Name(Flip kind) {
    switch (kind) {
        case Flip::Horizontal: return "FlipHorizontal";
        case Flip::Vertical: return "FlipVertical";
        case Flip::Rotate: return "Rotate";
    }
    return "?";
}

void RunFlip(Flip kind, const RenderSlice* slice, Isa isa) {
    const zova::KernelPath path = {zova::Arithmetic::Plain, isa};
    switch (kind) {
        case Flip::Horizontal: return zova::RunFlipHorizontal(slice, path);
        case Flip::Vertical: return zova::RunFlipVertical(slice, path);
        case Flip::Rotate: return zova::RunRotate(slice, path);
    }
}

const uint32_t kFormats[] = {0u, ZOVA_FORMAT_YU10};

// A guarded source and dest frame and a job over them, both random.
struct Frames {
    Frames(uint32_t width, uint32_t height, uint32_t format, uint32_t seed)
        : source(width, height, format), dest(width, height, format),
          job(MakeJob(width, height, format)) {
        source.buffer.Load(RandomBytes(source.buffer.size(), seed));
        dest.buffer.Load(RandomBytes(dest.buffer.size(), seed + 1));
        job.source[0] = source.buffer.bytes();
        job.dest = dest.buffer.bytes();
        // Fields the flips do not read, with values that would show.
        job.source[1] = dest.buffer.bytes();
        job.marginX = 1;
        job.mode = 1;
        job.scaleX[0] = job.scaleX[1] = 2.0;
    }
    TestFrame source, dest;
    RenderJob job;
};

// Bytes 1 and 3 of a word exchanged, built byte by byte.
uint32_t LumasExchanged(uint32_t w) {
    const uint8_t b[4] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
    return uint32_t(b[0]) | uint32_t(b[3]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 24;
}

// dest as the kernel must leave it: lines [first, end) (and below height)
// rebuilt from the source, the rest as they were.
std::vector<uint8_t> Reference(Flip kind, const RenderJob& job, uint32_t first, uint32_t end,
                               const std::vector<uint8_t>& source, std::vector<uint8_t> dest) {
    const uint32_t n = WordsPerLine(job.width, job.format);
    const bool yuv = job.format == ZOVA_FORMAT_YU10;
    for (uint32_t y = first; y < end && y < job.height; ++y) {
        long long r = (long long)job.height - job.marginY - 1 - y;
        if (kind == Flip::Horizontal) r = y;
        if (r < 0) r = 0;
        for (uint32_t x = 0; x < n; ++x) {
            const uint32_t from = kind == Flip::Vertical ? x : n - 1 - x;
            uint32_t w;
            std::memcpy(&w, &source[(size_t(r) * n + from) * 4], 4);
            if (kind != Flip::Vertical && yuv) w = LumasExchanged(w);
            std::memcpy(&dest[(size_t(y) * n + x) * 4], &w, 4);
        }
    }
    return dest;
}

// ---------------------------------------------------------------------------

using PathCase = std::tuple<Flip, Isa, uint32_t /*format*/>;

class FlipPaths : public ::testing::TestWithParam<PathCase> {};

// Widths on both sides of every step; a slice that leaves lines out at the
// top and bottom and starts on an odd line; margins that keep the source
// line inside, put it on line 0, or would put it below the frame.
TEST_P(FlipPaths, MatchReferenceOnEveryWidth) {
    const auto [kind, isa, format] = GetParam();
    if (isa > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << zova::IsaName(isa);
    const uint32_t widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 31, 33, 53, 721};
    for (uint32_t width : widths) {
        for (uint32_t margin : {0u, 1u, 4u}) {
            SCOPED_TRACE("width " + std::to_string(width) + " marginY " + std::to_string(margin));
            Frames f(width, 7, format, width * 3 + margin);
            f.job.marginY = margin;
            const auto source0 = f.source.buffer.Snapshot(), dest0 = f.dest.buffer.Snapshot();
            const RenderSlice slice = {&f.job, 0, 0, 1, 6};
            RunFlip(kind, &slice, isa);
            ASSERT_EQ(Reference(kind, f.job, 1, 6, source0, dest0), f.dest.buffer.Snapshot());
            ASSERT_EQ(source0, f.source.buffer.Snapshot());
        }
    }
}

std::string PathName(const ::testing::TestParamInfo<PathCase>& info) {
    const auto [kind, isa, format] = info.param;
    return std::string(Name(kind)) + "_" + zova::IsaName(isa) + "_" +
           (format == ZOVA_FORMAT_YU10 ? "YU10" : "BGRA");
}

INSTANTIATE_TEST_SUITE_P(AllPaths, FlipPaths,
                         ::testing::Combine(::testing::Values(Flip::Horizontal, Flip::Vertical,
                                                              Flip::Rotate),
                                            ::testing::ValuesIn(kEveryIsa),
                                            ::testing::ValuesIn(kFormats)),
                         PathName);

// ---------------------------------------------------------------------------
// The worked cases.

TEST(FlipWorkedCases, MirrorWordsAndExchangeLumas) {
    for (Isa isa : AvailableIsas()) {
        SCOPED_TRACE(zova::IsaName(isa));
        Frames bgra(3, 1, 0, 1);
        const uint32_t pixels[3] = {0xFF102030u, 0x80405060u, 0x01708090u};
        std::memcpy(bgra.source.buffer.bytes(), pixels, sizeof pixels);
        const RenderSlice bgraSlice = WholeFrame(bgra.job);
        zova::RunFlipHorizontal(&bgraSlice, {zova::Arithmetic::Plain, isa});
        const uint32_t* out = bgra.dest.buffer.words();
        EXPECT_EQ(pixels[2], out[0]);
        EXPECT_EQ(pixels[1], out[1]);
        EXPECT_EQ(pixels[0], out[2]);

        // Words (c0, a, c2, b) and (d0, e, d2, g) become (d0, g, d2, e) and
        // (c0, b, c2, a).
        Frames yuv(4, 1, ZOVA_FORMAT_YU10, 2);
        const uint8_t in[8] = {0xC0, 0xAA, 0xC2, 0xBB, 0xD0, 0xEE, 0xD2, 0x99};
        std::memcpy(yuv.source.buffer.bytes(), in, sizeof in);
        const RenderSlice yuvSlice = WholeFrame(yuv.job);
        zova::RunFlipHorizontal(&yuvSlice, {zova::Arithmetic::Plain, isa});
        const uint8_t expected[8] = {0xD0, 0x99, 0xD2, 0xEE, 0xC0, 0xBB, 0xC2, 0xAA};
        EXPECT_EQ(0, std::memcmp(expected, yuv.dest.buffer.bytes(), 8));
    }
}

// The first word of line y holds y + 1 in every byte.
void NumberLines(Frames& f) {
    uint8_t* bytes = f.source.buffer.bytes();
    const uint32_t words = f.source.words;
    for (uint32_t y = 0; y < f.source.height; ++y) {
        std::memset(bytes + size_t(y) * words * 4, int(y + 1), size_t(words) * 4);
    }
}

// The source line each dest line holds, by its number; 0 where the dest
// line holds none of them.
std::vector<int> LinesOf(const Frames& f) {
    std::vector<int> out;
    for (uint32_t y = 0; y < f.dest.height; ++y) {
        const uint8_t first = f.dest.buffer.bytes()[size_t(y) * f.dest.words * 4];
        out.push_back(first >= 1 && first <= f.source.height ? first - 1 : -1);
    }
    return out;
}

TEST(FlipWorkedCases, VerticalOrderOfLines) {
    struct Case {
        uint32_t height, margin, first, end;
        std::vector<int> lines;  // -1: not written
    };
    const Case cases[] = {
        {4, 0, 0, 4, {3, 2, 1, 0}},
        {6, 1, 1, 5, {-1, 3, 2, 1, 0, -1}},
        // A slice that reaches below the line where r becomes negative.
        {6, 2, 0, 6, {3, 2, 1, 0, 0, 0}},
        {5, 7, 1, 3, {-1, 0, 0, -1, -1}},
    };
    for (Flip kind : {Flip::Vertical, Flip::Rotate}) {
        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(Name(kind)) + " case " + std::to_string(i));
            Frames f(8, c.height, 0, 3);
            NumberLines(f);
            std::memset(f.dest.buffer.bytes(), 0xEE, f.dest.buffer.size());
            f.job.marginY = c.margin;
            const RenderSlice slice = {&f.job, 0, 0, c.first, c.end};
            RunFlip(kind, &slice, zova::BestIsa());
            EXPECT_EQ(c.lines, LinesOf(f));
        }
    }
}

// Through Render with a margin of 1 on 6 lines: lines 0 and 5 are no band's.
TEST(FlipWorkedCases, RenderLeavesTheMarginLines) {
    Frames f(8, 6, 0, 4);
    NumberLines(f);
    std::memset(f.dest.buffer.bytes(), 0xEE, f.dest.buffer.size());
    f.job.marginY = 1;
    ASSERT_EQ(0u, zova::RenderOnWorkers(&f.job, FlipVertical, 2));
    EXPECT_EQ((std::vector<int>{-1, 3, 2, 1, 0, -1}), LinesOf(f));
}

// ---------------------------------------------------------------------------
// Through the band renderer: the band split must not show in the output.

Flip g_kind;

void ChosenFlip(const RenderSlice* slice, zova::KernelPath path) {
    RunFlip(g_kind, slice, path.isa);
}

TEST(FlipThroughRender, AnyWorkerCountGivesTheSameFrame) {
    for (uint32_t format : kFormats) {
        for (Flip kind : {Flip::Horizontal, Flip::Vertical, Flip::Rotate}) {
            for (uint32_t workers : {1u, 2u, 3u, 7u, 32u}) {
                SCOPED_TRACE(std::string(Name(kind)) + " workers " + std::to_string(workers));
                Frames f(37, 11, format, 9);
                const uint32_t margin = workers < 11 ? 1 : 0;
                f.job.marginY = margin;
                const auto source0 = f.source.buffer.Snapshot(), dest0 = f.dest.buffer.Snapshot();
                g_kind = kind;
                ASSERT_EQ(0u, zova::RenderOnWorkers(&f.job, ChosenFlip,
                                                    {zova::Arithmetic::Plain, zova::BestIsa()},
                                                    workers));
                EXPECT_EQ(Reference(kind, f.job, margin, 11 - margin, source0, dest0),
                          f.dest.buffer.Snapshot());
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Values a caller could pass that would reach outside the frames. The frames
// sit flush against a no-access page: a read or write past them faults.

TEST(FlipHostileJobs, StayInsideTheFrames) {
    for (Flip kind : {Flip::Horizontal, Flip::Vertical, Flip::Rotate}) {
        for (uint32_t format : kFormats) {
            SCOPED_TRACE(std::string(Name(kind)) + (format ? " YU10" : " BGRA"));
            // A slice reaching past the last line, with margins that wrap
            // when taken as signed 32-bit numbers.
            for (uint32_t margin : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}) {
                Frames f(9, 4, format, 5);
                f.job.marginY = margin;
                const auto source0 = f.source.buffer.Snapshot(), dest0 = f.dest.buffer.Snapshot();
                const RenderSlice slice = {&f.job, 0, 0, 0, 0xFFFFFFFFu};
                RunFlip(kind, &slice, zova::BestIsa());
                EXPECT_EQ(Reference(kind, f.job, 0, 4, source0, dest0), f.dest.buffer.Snapshot());
            }
            // No frame, or frames with no words.
            Frames none(9, 4, format, 6);
            const auto dest0 = none.dest.buffer.Snapshot();
            RenderJob noDest = none.job, noSource = none.job, noLines = none.job;
            noDest.dest = nullptr;
            noSource.source[0] = nullptr;
            noLines.height = 0;
            for (const RenderJob* job : {&noDest, &noSource, &noLines}) {
                const RenderSlice slice = {job, 0, 0, 0, 4};
                RunFlip(kind, &slice, zova::BestIsa());
            }
            EXPECT_EQ(dest0, none.dest.buffer.Snapshot());
            Frames empty(format ? 1 : 0, 3, format, 7);
            const RenderSlice slice = WholeFrame(empty.job);
            RunFlip(kind, &slice, zova::BestIsa());
        }
    }
}

}  // namespace
