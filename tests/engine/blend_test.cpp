// Every path of the blend kernels against the per-byte reference, on guarded
// frames, directly, through the band renderer and through the kernel list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "blend/family.h"
#include "blend_reference.h"
#include "frames.h"
#include "isas.h"
#include "kernel_list.h"
#include "render.h"

namespace {

using zova::Arithmetic;
using zova::Blend;
using zova::Isa;
using namespace zova_test;

const Blend kEveryBlend[] = {Blend::Average,  Blend::Difference,  Blend::Minimum,
                             Blend::Maximum,  Blend::Addition,    Blend::Subtraction,
                             Blend::Multiplication};
const char* Name(Blend kind) {
    switch (kind) {
        case Blend::Average: return "Average";
        case Blend::Difference: return "Difference";
        case Blend::Minimum: return "Minimum";
        case Blend::Maximum: return "Maximum";
        case Blend::Addition: return "Addition";
        case Blend::Subtraction: return "Subtraction";
        case Blend::Multiplication: return "Multiplication";
    }
    return "?";
}
const char* Name(Arithmetic a) { return a == Arithmetic::Lanes ? "Lanes" : "Plain"; }

std::string PathText(Blend kind, Arithmetic arithmetic, Isa isa) {
    return std::string(Name(kind)) + " " + Name(arithmetic) + " " + zova::IsaName(isa);
}

// The arithmetics worth running for a kind: both for Difference; for the
// others Plain, since they have only one behaviour.
std::vector<Arithmetic> ArithmeticsOf(Blend kind) {
    if (kind == Blend::Difference) return {Arithmetic::Plain, Arithmetic::Lanes};
    return {Arithmetic::Plain};
}

// Two guarded frames and a job over them.
struct Pair {
    Pair(uint32_t width, uint32_t height, uint32_t format)
        : a(width, height, format), b(width, height, format), job(MakeJob(width, height, format)) {
        job.source[0] = a.buffer.bytes();
        job.source[1] = b.buffer.bytes();
    }
    void Randomise(uint32_t seed) {
        a.buffer.Load(RandomBytes(a.buffer.size(), seed));
        b.buffer.Load(RandomBytes(b.buffer.size(), seed + 1));
    }
    TestFrame a, b;
    RenderJob job;
};

// Fills every field the blends do not read with values that would show if
// they were read: a bogus dest, margins, weights, colours, tables, a mode.
void FillUnreadFields(RenderJob& job) {
    job.dest = reinterpret_cast<void*>(uintptr_t(16));
    for (int i = 2; i < 16; ++i) job.source[i] = reinterpret_cast<void*>(uintptr_t(32 + i));
    job.marginX = job.marginY = 0x7FFFFFFF;
    for (int f = 0; f < 2; ++f) {
        job.fieldDest[f] = reinterpret_cast<void*>(uintptr_t(8));
        job.colour[f] = 0x80808080u;
        job.weightA[f] = job.weightB[f] = job.weightColour[f] = -123456;
        job.table[f] = reinterpret_cast<const uint32_t*>(uintptr_t(4));
    }
    job.mode = 0xFFFFFFFFu;
}

// ---------------------------------------------------------------------------

using PathCase = std::tuple<Blend, Arithmetic, Isa, uint32_t /*format*/>;

class BlendPaths : public ::testing::TestWithParam<PathCase> {};

// Seeded random frames of odd and even widths; the slice leaves lines at the
// top and bottom out, starts on an odd line and has a column range that
// means nothing to these kernels. Lines outside the slice, and source[1]
// everywhere, must be unchanged. The six kernels with one behaviour give the
// same bytes whichever arithmetic they are named.
TEST_P(BlendPaths, MatchReferenceOnEveryWidth) {
    const auto [kind, arithmetic, isa, format] = GetParam();
    if (isa > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << zova::IsaName(isa);
    const uint32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 31, 32, 33, 34, 53, 721};
    for (uint32_t width : widths) {
        SCOPED_TRACE("width " + std::to_string(width));
        const uint32_t height = 6;
        Pair pair(width, height, format);
        pair.Randomise(width * 7 + 1);
        FillUnreadFields(pair.job);
        const auto a0 = pair.a.buffer.Snapshot(), b0 = pair.b.buffer.Snapshot();

        const RenderSlice slice = {&pair.job, 5, 2, 1, 5};
        zova::RunBlend(&slice, kind, {arithmetic, isa});

        ASSERT_EQ(ReferenceBlend(kind, arithmetic, pair.job, 1, 5, a0, b0),
                  pair.a.buffer.Snapshot());
        ASSERT_EQ(b0, pair.b.buffer.Snapshot());
    }
}

std::string PathName(const ::testing::TestParamInfo<PathCase>& info) {
    const auto [kind, arithmetic, isa, format] = info.param;
    return std::string(Name(kind)) + "_" + Name(arithmetic) + "_" + zova::IsaName(isa) + "_" +
           (format == ZOVA_FORMAT_YU10 ? "YU10" : "BGRA");
}

INSTANTIATE_TEST_SUITE_P(AllPaths, BlendPaths,
                         ::testing::Combine(::testing::ValuesIn(kEveryBlend),
                                            ::testing::Values(Arithmetic::Plain, Arithmetic::Lanes),
                                            ::testing::ValuesIn(kEveryIsa),
                                            ::testing::Values(0u, ZOVA_FORMAT_YU10)),
                         PathName);

// Every pair of byte values at every byte position of a word, on every path:
// a 256 x 256 BGRA frame where byte i holds a = i >> 10 and b = (i >> 2) & 255
// at position i & 3.
TEST(BlendBytes, EveryBytePairAtEveryPosition) {
    Pair pair(256, 256, 0);
    std::vector<uint8_t> a0(pair.a.buffer.size()), b0(pair.b.buffer.size());
    for (size_t i = 0; i < a0.size(); ++i) {
        a0[i] = uint8_t(i >> 10);
        b0[i] = uint8_t(i >> 2);
    }
    pair.b.buffer.Load(b0);
    const RenderSlice slice = WholeFrame(pair.job);
    for (Blend kind : kEveryBlend) {
        for (Arithmetic arithmetic : ArithmeticsOf(kind)) {
            for (Isa isa : AvailableIsas()) {
                SCOPED_TRACE(PathText(kind, arithmetic, isa));
                pair.a.buffer.Load(a0);
                zova::RunBlend(&slice, kind, {arithmetic, isa});
                EXPECT_EQ(ReferenceBlend(kind, arithmetic, pair.job, 0, 256, a0, b0),
                          pair.a.buffer.Snapshot());
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The worked values: one byte value in bytes 0..2 of every word of a line as
// long as the widest step (so that every SIMD form, not only the scalar
// tail, computes them), and in byte 3 the same value, or 0x5A where byte 3
// must keep source[0]'s value.

struct WorkedCase {
    Blend kind;
    Arithmetic arithmetic;
    uint8_t a, b;
    uint8_t expected;   // bytes 0..2
    int expectedByte3;  // -1: byte 3 keeps source[0]'s value
};

TEST(BlendWorkedCases, GiveTheDocumentedBytes) {
    const Arithmetic P = Arithmetic::Plain, L = Arithmetic::Lanes;
    const WorkedCase cases[] = {
        {Blend::Average, P, 255, 0, 127, 127},
        {Blend::Average, P, 0, 255, 127, 127},
        {Blend::Average, P, 3, 4, 3, 3},
        {Blend::Average, P, 255, 255, 255, 255},
        {Blend::Average, P, 1, 0, 0, 0},
        {Blend::Multiplication, P, 255, 255, 254, 254},
        {Blend::Multiplication, P, 128, 128, 64, 64},
        {Blend::Multiplication, P, 255, 1, 0, 0},
        {Blend::Multiplication, P, 200, 0, 0, 0},
        {Blend::Multiplication, P, 0, 200, 0, 0},
        {Blend::Multiplication, P, 16, 16, 1, 1},
        {Blend::Addition, P, 200, 100, 255, 255},
        {Blend::Addition, P, 155, 100, 255, 255},
        {Blend::Addition, P, 154, 100, 254, 254},
        {Blend::Subtraction, P, 100, 200, 0, 0},
        {Blend::Subtraction, P, 200, 100, 100, 100},
        {Blend::Subtraction, P, 7, 7, 0, 0},
        {Blend::Minimum, P, 3, 250, 3, -1},
        {Blend::Minimum, P, 250, 3, 3, -1},
        {Blend::Maximum, P, 3, 250, 250, -1},
        {Blend::Maximum, P, 250, 3, 250, -1},
        {Blend::Difference, P, 200, 100, 100, -1},
        {Blend::Difference, P, 100, 200, 100, -1},
        {Blend::Difference, P, 0, 255, 255, -1},
        {Blend::Difference, L, 200, 100, 100, 255},
        {Blend::Difference, L, 100, 200, 100, 255},
        {Blend::Difference, L, 9, 9, 0, 255},
    };
    for (Isa isa : AvailableIsas()) {
        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            const WorkedCase& c = cases[i];
            SCOPED_TRACE("case " + std::to_string(i) + ": " + PathText(c.kind, c.arithmetic, isa));
            const uint32_t words = zova::kWordsPerStep[zova::kIsaCount - 1];
            Pair pair(words, 1, 0);
            uint8_t* a = pair.a.buffer.bytes();
            std::memset(a, c.a, 4 * words);
            if (c.expectedByte3 < 0) {
                for (uint32_t x = 0; x < words; ++x) a[4 * x + 3] = 0x5A;
            }
            std::memset(pair.b.buffer.bytes(), c.b, 4 * words);
            const RenderSlice slice = WholeFrame(pair.job);
            zova::RunBlend(&slice, c.kind, {c.arithmetic, isa});
            for (uint32_t k = 0; k < 4 * words; ++k) {
                const int expected = (k & 3) != 3          ? c.expected
                                     : c.expectedByte3 < 0 ? 0x5A
                                                           : c.expectedByte3;
                EXPECT_EQ(expected, a[k]) << "byte " << k;
            }
        }
    }
}

// Difference on a YU10 line of three words (width 7) and a BGRA line of one:
// the MMX path writes whole pairs only, with byte 3 (the second luma, the
// alpha) 255; the plain path writes every word and keeps byte 3.
TEST(BlendWorkedCases, DifferencePathsDifferInByte3AndTheOddLastWord) {
    struct Case {
        uint32_t width, format;
        Arithmetic arithmetic;
        std::vector<uint32_t> expected;
    };
    const uint32_t a[3] = {0x10C8640A, 0x20FF0080, 0x30102030};
    const uint32_t b[3] = {0x9964C814, 0x21008000, 0x31302010};
    const Case cases[] = {
        {7, ZOVA_FORMAT_YU10, Arithmetic::Plain, {0x1064640A, 0x20FF8080, 0x30200020}},
        {7, ZOVA_FORMAT_YU10, Arithmetic::Lanes, {0xFF64640A, 0xFFFF8080, 0x30102030}},
        {1, 0, Arithmetic::Plain, {0x1064640A}},
        {1, 0, Arithmetic::Lanes, {0x10C8640A}},
    };
    for (Isa isa : AvailableIsas()) {
        for (const Case& c : cases) {
            SCOPED_TRACE("width " + std::to_string(c.width) + " " +
                         PathText(Blend::Difference, c.arithmetic, isa));
            Pair pair(c.width, 1, c.format);
            std::memcpy(pair.a.buffer.words(), a, pair.a.buffer.size());
            std::memcpy(pair.b.buffer.words(), b, pair.b.buffer.size());
            const RenderSlice slice = WholeFrame(pair.job);
            zova::RunBlend(&slice, Blend::Difference, {c.arithmetic, isa});
            const uint32_t* out = pair.a.buffer.words();
            EXPECT_EQ(c.expected, std::vector<uint32_t>(out, out + c.expected.size()));
        }
    }
}

// Empty and inverted slices, a frame of width 0 and a YU10 frame of width 1
// (no whole word) change nothing.
TEST(BlendWorkedCases, EmptyWorkChangesNothing) {
    for (Blend kind : kEveryBlend) {
        for (Arithmetic arithmetic : ArithmeticsOf(kind)) {
            for (Isa isa : AvailableIsas()) {
                SCOPED_TRACE(PathText(kind, arithmetic, isa));
                Pair pair(8, 4, 0);
                pair.Randomise(3);
                const auto before = pair.a.buffer.Snapshot();
                const RenderSlice empty[] = {{&pair.job, 0, 8, 2, 2}, {&pair.job, 0, 8, 3, 1},
                                             {&pair.job, 0, 8, 0xFFFFFFFFu, 0}};
                for (const RenderSlice& slice : empty) {
                    zova::RunBlend(&slice, kind, {arithmetic, isa});
                }
                const uint32_t noWords[][2] = {
                    {0, 0}, {0, ZOVA_FORMAT_YU10}, {1, ZOVA_FORMAT_YU10}};
                for (const auto& geometry : noWords) {
                    RenderJob job = pair.job;
                    job.width = geometry[0];
                    job.format = geometry[1];
                    const RenderSlice whole = WholeFrame(job);
                    zova::RunBlend(&whole, kind, {arithmetic, isa});
                }
                EXPECT_EQ(before, pair.a.buffer.Snapshot());
            }
        }
    }
}

// source[0] and source[1] may be the same frame: each byte is read before
// its result is stored.
TEST(BlendWorkedCases, SourcesMayBeTheSameFrame) {
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (Blend kind : kEveryBlend) {
            for (Arithmetic arithmetic : ArithmeticsOf(kind)) {
                for (Isa isa : AvailableIsas()) {
                    SCOPED_TRACE(PathText(kind, arithmetic, isa));
                    Pair pair(45, 3, format);
                    pair.Randomise(9);
                    pair.job.source[1] = pair.job.source[0];
                    const auto a0 = pair.a.buffer.Snapshot();
                    const RenderSlice slice = WholeFrame(pair.job);
                    zova::RunBlend(&slice, kind, {arithmetic, isa});
                    EXPECT_EQ(ReferenceBlend(kind, arithmetic, pair.job, 0, 3, a0, a0),
                              pair.a.buffer.Snapshot());
                }
            }
        }
    }
}

// After the MMX path on MMX instructions (or any other), x87 arithmetic on
// the same thread still works.
TEST(BlendWorkedCases, DifferenceLeavesFloatingPointUsable) {
    for (Isa isa : AvailableIsas()) {
        Pair pair(64, 2, 0);
        pair.Randomise(4);
        const RenderSlice slice = WholeFrame(pair.job);
        zova::RunBlend(&slice, Blend::Difference, {Arithmetic::Lanes, isa});
        volatile double x = 1.5, y = 2.25;
        EXPECT_EQ(x * x, y) << zova::IsaName(isa);
        EXPECT_FALSE(std::isnan(std::sqrt(double(y)))) << zova::IsaName(isa);
    }
}

// ---------------------------------------------------------------------------
// Through the band renderer: the band split must not show in the output.

TEST(BlendThroughRender, AnyWorkerCountGivesTheSameFrame) {
    const struct {
        Blend kind;
        zova::PathKernel run;
    } kernels[] = {{Blend::Average, zova::RunAverage},
                   {Blend::Difference, zova::RunDifference},
                   {Blend::Minimum, zova::RunMinimum},
                   {Blend::Maximum, zova::RunMaximum},
                   {Blend::Addition, zova::RunAddition},
                   {Blend::Subtraction, zova::RunSubtraction},
                   {Blend::Multiplication, zova::RunMultiplication}};
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (const auto& k : kernels) {
            for (Arithmetic arithmetic : ArithmeticsOf(k.kind)) {
                for (uint32_t workers : {1u, 2u, 3u, 7u, 32u}) {
                    SCOPED_TRACE(std::string(Name(k.kind)) + " " + Name(arithmetic) + " workers " +
                                 std::to_string(workers));
                    Pair pair(37, 11, format);
                    pair.Randomise(11);
                    // More workers than lines: with a margin the inner cuts
                    // would reach into it, so that case runs without one.
                    const uint32_t margin = workers < 11 ? 1 : 0;
                    pair.job.marginY = margin;
                    const auto a0 = pair.a.buffer.Snapshot(), b0 = pair.b.buffer.Snapshot();
                    const zova::KernelPath path = {arithmetic, zova::BestIsa()};
                    ASSERT_EQ(0u, zova::RenderOnWorkers(&pair.job, k.run, path, workers));
                    EXPECT_EQ(
                        ReferenceBlend(k.kind, arithmetic, pair.job, margin, 11 - margin, a0, b0),
                        pair.a.buffer.Snapshot());
                    EXPECT_EQ(b0, pair.b.buffer.Snapshot());
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The kernel list: each blend under its export's name, with its MMX path
// only where it has one; the six exports that read no shared word run the
// one behaviour of their kernel.

TEST(BlendKernelList, NamesEachBlendAndItsExport) {
    for (Blend kind : kEveryBlend) {
        SCOPED_TRACE(Name(kind));
        const zova::KernelInfo* info = zova::FindKernel(Name(kind));
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(kind == Blend::Difference, info->hasLanes);
        for (Arithmetic arithmetic : ArithmeticsOf(kind)) {
            Pair pair(19, 4, 0);
            pair.Randomise(21);
            const auto a0 = pair.a.buffer.Snapshot(), b0 = pair.b.buffer.Snapshot();
            const RenderSlice slice = {&pair.job, 0, 19, 1, 3};
            info->run(&slice, {arithmetic, Isa::Scalar});
            EXPECT_EQ(ReferenceBlend(kind, arithmetic, pair.job, 1, 3, a0, b0),
                      pair.a.buffer.Snapshot());
        }
        if (kind == Blend::Difference) continue;  // its export reads the shared MMX word
        Pair pair(19, 4, ZOVA_FORMAT_YU10);
        pair.Randomise(22);
        const auto a0 = pair.a.buffer.Snapshot(), b0 = pair.b.buffer.Snapshot();
        const RenderSlice slice = {&pair.job, 0, 19, 1, 3};
        EXPECT_EQ(0u, info->exported(&slice));
        EXPECT_EQ(ReferenceBlend(kind, Arithmetic::Plain, pair.job, 1, 3, a0, b0),
                  pair.a.buffer.Snapshot());
    }
}

}  // namespace
