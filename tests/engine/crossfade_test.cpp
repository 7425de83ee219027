// Every path of the crossfade kernels against the per-byte reference, on
// guarded frames, directly and through the band renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "crossfade/family.h"
#include "crossfade_reference.h"
#include "frames.h"
#include "isas.h"
#include "render.h"

namespace {

using zova::Arithmetic;
using zova::Crossfade;
using zova::Isa;
using namespace zova_test;

// These strings end up in the generated test names, where gtest accepts only letters, digits and
// underscores and wants each full name to be unique, so a new enumerator needs a distinct plain
// word here.
const char* Name(Crossfade kind) {
    switch (kind) {
        case Crossfade::Zerivodur: return "Zerivodur";
        case Crossfade::Colour: return "Colour";
        case Crossfade::Difference: return "Difference";
        case Crossfade::Maximum: return "Maximum";
    }
    // Reached only by a value without a case above. The question mark is not a legal character in
    // a gtest parameter name, so such a value used in the suite is rejected when the tests are
    // registered.
    return "?";
}
const char* Name(Arithmetic a) { return a == Arithmetic::Lanes ? "Lanes" : "Plain"; }
const char* Name(Isa s) {
    switch (s) {
        case Isa::Scalar: return "Scalar";
        case Isa::Mmx: return "Mmx";
        case Isa::Sse2: return "Sse2";
        case Isa::Avx2: return "Avx2";
        case Isa::Avx512: return "Avx512";
    }
    return "?";
}

// Two guarded frames and a job over them.
struct Pair {
    // The job holds raw pointers into the buffers of a and b, so the Pair must outlive each use of
    // its job, copies of the job included. dest is left to the tests that need it.
    Pair(uint32_t width, uint32_t height, uint32_t format)
        : a(width, height, format), b(width, height, format), job(MakeJob(width, height, format)) {
        job.source[0] = a.buffer.bytes();
        job.source[1] = b.buffer.bytes();
    }
    TestFrame a, b;
    RenderJob job;
};

// Random per-field weights; `unitRange` keeps each in 0..16384.
void RandomWeights(RenderJob& job, uint32_t seed, bool unitRange) {
    // Words 0 to 7 (bytes 0 to 31) supply the weights and colours, two of each for the two fields;
    // bytes 40 and 41 supply the colour masks, so they do not overlap the words.
    const auto r = RandomBytes(64, seed);
    auto word = [&](int i) {
        uint32_t w;
        std::memcpy(&w, &r[4 * i], 4);
        // The modulus is one more than unity so that 16384 itself can occur. Each weight is
        // bounded but their sum is not: two of them can reach 32768. Without unitRange the full 32
        // bits are kept, negative weights included.
        return unitRange ? int32_t(w % (ZOVA_UNITY + 1)) : int32_t(w);
    };
    for (int f = 0; f < 2; ++f) {
        job.weightA[f] = word(f);
        job.weightB[f] = word(2 + f);
        job.weightColour[f] = word(4 + f);
        // In unit range the word is at most 16384, which would leave the upper two colour bytes
        // zero. The repeated byte fills all four channels: word 0x1234 with byte 0x5A gives
        // 0x5A5A486E.
        job.colour[f] = uint32_t(word(6 + f)) ^ uint32_t(r[40 + f] * 0x01010101u);
    }
}

// ---------------------------------------------------------------------------

using PathCase = std::tuple<Crossfade, Arithmetic, Isa, uint32_t /*format*/>;

// The fixture has no state of its own; it only carries the parameter tuple, and each test builds
// its frames afresh.
class CrossfadePaths : public ::testing::TestWithParam<PathCase> {};

// Seeded random frames of odd and even widths; the slice leaves lines at the
// top and bottom out and starts on an odd line; inputs outside the slice,
// and source[1] everywhere, must be unchanged.
TEST_P(CrossfadePaths, MatchReferenceOnEveryWidth) {
    const auto [kind, arithmetic, simd, format] = GetParam();
    // The comparison needs the Isa enumerators to be ordered so that a processor with one set also
    // has those before it. GTEST_SKIP returns from the test body, so no unsupported instruction is
    // executed.
    if (simd > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << Name(simd);
    // The widths sit on and next to multiples of 8 and 16, so both whole steps and leftover words
    // occur. A YU10 word covers two pixels, which makes width 1 a line without words in that
    // format.
    const uint32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 33, 721};
    for (uint32_t width : widths) {
        for (bool unitRange : {true, false}) {
            SCOPED_TRACE("width " + std::to_string(width) + (unitRange ? " unit" : " wide") +
                         " weights");
            const uint32_t height = 6;
            Pair pair(width, height, format);
            // The two frames get different seeds, so a kernel that swapped its sources or read one
            // of them twice would give different bytes.
            pair.a.buffer.Load(RandomBytes(pair.a.buffer.size(), width * 7 + 1));
            pair.b.buffer.Load(RandomBytes(pair.b.buffer.size(), width * 7 + 2));
            // The offset of 1000 keeps the wide seeds (1001 to 1721) apart from the unit ones (1
            // to 721), so the two runs do not share random words.
            RandomWeights(pair.job, width + (unitRange ? 0 : 1000), unitRange);
            // RunCrossfade writes its result over source[0], so the inputs have to be copied
            // before the call; afterwards the reference could no longer be computed from the
            // frame.
            const auto a0 = pair.a.buffer.Snapshot(), b0 = pair.b.buffer.Snapshot();

            const RenderSlice slice = {&pair.job, 0, 0, 1, 5};
            zova::RunCrossfade(&slice, kind, {arithmetic, simd});

            const auto expected = ReferenceCrossfade(kind, arithmetic, pair.job, 1, 5, a0, b0);
            ASSERT_EQ(expected, pair.a.buffer.Snapshot());
            ASSERT_EQ(b0, pair.b.buffer.Snapshot());
        }
    }
}

// Into dest, the same bytes as in place on the slice's lines (an odd last
// word left alone by the lane arithmetic is source[0]'s), with both sources
// only read and dest's other lines untouched; and into source[1] itself.
TEST_P(CrossfadePaths, IntoDestMatchReferenceOnEveryWidth) {
    const auto [kind, arithmetic, simd, format] = GetParam();
    if (simd > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << Name(simd);
    for (uint32_t width : {1u, 2u, 3u, 7u, 8u, 9u, 17u, 33u, 721u}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const uint32_t height = 6;
        Pair pair(width, height, format);
        // Here the guard lies in front of the frame, so stepping back past the first byte of dest
        // faults.
        TestFrame dest(width, height, format, Guard::Before);
        pair.a.buffer.Load(RandomBytes(pair.a.buffer.size(), width * 5 + 1));
        pair.b.buffer.Load(RandomBytes(pair.b.buffer.size(), width * 5 + 2));
        // dest starts with random bytes of its own, so a line left alone can be told from one
        // copied out of either source.
        dest.buffer.Load(RandomBytes(dest.buffer.size(), width * 5 + 3));
        RandomWeights(pair.job, width, true);
        const auto a0 = pair.a.buffer.Snapshot(), b0 = pair.b.buffer.Snapshot();
        const auto d0 = dest.buffer.Snapshot();
        pair.job.dest = dest.buffer.bytes();

        const RenderSlice slice = {&pair.job, 0, 0, 1, 5};
        zova::RunCrossfadeInto(&slice, kind, {arithmetic, simd});

        // Lines 1 to 4 mixed, 0 and 5 as they were (YU10 frames one pixel
        // wide have no words).
        const auto mixed = ReferenceCrossfade(kind, arithmetic, pair.job, 1, 5, a0, b0);
        const size_t lineBytes = d0.size() / height;
        auto expected = mixed;
        std::copy_n(d0.begin(), lineBytes, expected.begin());
        std::copy_n(d0.begin() + 5 * lineBytes, lineBytes, expected.begin() + 5 * lineBytes);
        ASSERT_EQ(expected, dest.buffer.Snapshot());
        ASSERT_EQ(a0, pair.a.buffer.Snapshot());
        ASSERT_EQ(b0, pair.b.buffer.Snapshot());

        // Now source[1] is both input and output, so each word must be read before it is
        // overwritten. The expected mix can be reused because the asserts above have shown that
        // both sources still hold their first contents.
        pair.job.dest = pair.b.buffer.bytes();
        zova::RunCrossfadeInto(&slice, kind, {arithmetic, simd});
        // Only the outer lines of the expectation change: they held dest's old bytes and must now
        // hold those of source[1].
        std::copy_n(b0.begin(), lineBytes, expected.begin());
        std::copy_n(b0.begin() + 5 * lineBytes, lineBytes, expected.begin() + 5 * lineBytes);
        ASSERT_EQ(expected, pair.b.buffer.Snapshot()) << "into source[1]";
        ASSERT_EQ(a0, pair.a.buffer.Snapshot());
    }
}

// After the MMX instructions, x87 arithmetic on the same thread still works.
TEST_P(CrossfadePaths, LeaveFloatingPointUsable) {
    const auto [kind, arithmetic, simd, format] = GetParam();
    if (simd > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << Name(simd);
    Pair pair(64, 2, format);
    pair.job.weightA[0] = pair.job.weightB[0] = 8192;
    const RenderSlice slice = WholeFrame(pair.job);
    zova::RunCrossfade(&slice, kind, {arithmetic, simd});
    // volatile forces the arithmetic to happen at run time, after the kernel. MMX registers share
    // the x87 register stack, and one left marked as in use makes later x87 loads give NaN, which
    // compares unequal. 1.5 squared is exactly 2.25 in binary, so exact equality is right.
    volatile double x = 1.5, y = 2.25;
    EXPECT_EQ(x * x, y);
    EXPECT_FALSE(std::isnan(std::sqrt(double(y))));
}

// Joins the four parameters into a name such as Zerivodur_Plain_Scalar_BGRA. Each parameter has to
// appear, or two instances would get the same name and gtest would reject the suite.
std::string PathName(const ::testing::TestParamInfo<PathCase>& info) {
    const auto [kind, arithmetic, simd, format] = info.param;
    return std::string(Name(kind)) + "_" + Name(arithmetic) + "_" + Name(simd) + "_" +
           (format == ZOVA_FORMAT_YU10 ? "YU10" : "BGRA");
}

// Four kinds, two arithmetics and two formats make 16 instances for each instruction set. The sets
// come from the full list and not from those the processor has, so the test names are the same on
// every machine and unsupported ones show as skipped.
INSTANTIATE_TEST_SUITE_P(AllPaths, CrossfadePaths,
                         ::testing::Combine(::testing::Values(Crossfade::Zerivodur,
                                                              Crossfade::Colour,
                                                              Crossfade::Difference,
                                                              Crossfade::Maximum),
                                            ::testing::Values(Arithmetic::Plain, Arithmetic::Lanes),
                                            ::testing::ValuesIn(kEveryIsa),
                                            ::testing::Values(0u, ZOVA_FORMAT_YU10)),
                         PathName);

// ---------------------------------------------------------------------------
// The worked cases: one byte value in all four bytes of a two-word line.

struct WorkedCase {
    Crossfade kind;
    Arithmetic arithmetic;
    uint8_t a, b, c;
    int32_t wA, wB, wC;
    // One value serves three bytes because each frame is filled with a single byte value. The next
    // field is an int, since -1 would not fit in a uint8_t.
    uint8_t expected;       // bytes 0..2
    int expectedByte3;      // -1: byte 3 keeps a's value
};

TEST(CrossfadeWorkedCases, GiveTheDocumentedBytes) {
    // Plain truncates once, after summing; Lanes truncates each product. For 3 and 3 at half
    // weight, Plain gives 49152 >> 14 = 3, while Lanes gives 1 + 1 = 2. For Difference of 4 and 1,
    // Plain gives 24576 >> 14 = 1 and Lanes 2 - 0 = 2. For Colour with three 3s, Lanes gives 0 + 0
    // + 1, as 3 * 5461 is 16383, just below one.
    const WorkedCase cases[] = {
        {Crossfade::Zerivodur, Arithmetic::Plain, 255, 0, 0, 8192, 8192, 0, 127, 127},
        {Crossfade::Zerivodur, Arithmetic::Lanes, 255, 0, 0, 8192, 8192, 0, 127, 127},
        {Crossfade::Zerivodur, Arithmetic::Plain, 3, 3, 0, 8192, 8192, 0, 3, 3},
        {Crossfade::Zerivodur, Arithmetic::Lanes, 3, 3, 0, 8192, 8192, 0, 2, 2},
        {Crossfade::Zerivodur, Arithmetic::Plain, 9, 200, 0, 0, 16384, 0, 200, 200},
        {Crossfade::Zerivodur, Arithmetic::Lanes, 9, 200, 0, 0, 16384, 0, 200, 200},
        {Crossfade::Zerivodur, Arithmetic::Lanes, 9, 200, 0, 16384, 0, 0, 9, 9},
        {Crossfade::Colour, Arithmetic::Plain, 3, 3, 3, 5461, 5461, 5462, 3, 3},
        {Crossfade::Colour, Arithmetic::Lanes, 3, 3, 3, 5461, 5461, 5462, 1, 1},
        {Crossfade::Colour, Arithmetic::Plain, 77, 5, 200, 0, 0, 16384, 200, 200},
        {Crossfade::Colour, Arithmetic::Lanes, 77, 5, 200, 16384, 0, 0, 77, 77},
        {Crossfade::Difference, Arithmetic::Plain, 200, 100, 0, 8192, 8192, 0, 50, -1},
        {Crossfade::Difference, Arithmetic::Lanes, 200, 100, 0, 8192, 8192, 0, 50, 50},
        {Crossfade::Difference, Arithmetic::Plain, 4, 1, 0, 8192, 8192, 0, 1, -1},
        {Crossfade::Difference, Arithmetic::Lanes, 4, 1, 0, 8192, 8192, 0, 2, 2},
        {Crossfade::Maximum, Arithmetic::Plain, 200, 100, 0, 8192, 8192, 0, 100, -1},
        {Crossfade::Maximum, Arithmetic::Plain, 100, 200, 0, 8192, 8192, 0, 100, -1},
        {Crossfade::Maximum, Arithmetic::Plain, 10, 200, 0, 0, 16384, 0, 200, -1},
    };
    for (Isa simd : AvailableIsas()) {
        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            const WorkedCase& c = cases[i];
            SCOPED_TRACE("case " + std::to_string(i) + " on " + Name(simd));
            // Two words, because the lane arithmetic leaves an odd last word alone; with an even
            // count all eight bytes are computed.
            Pair pair(2, 1, 0);
            std::memset(pair.a.buffer.bytes(), c.a, 8);
            // Marks byte 3 with a value that no row marked -1 expects in its mixed bytes, so a
            // kept byte cannot be mistaken for a computed one. The next line puts a's value back
            // for rows that do mix byte 3.
            pair.a.buffer.bytes()[3] = pair.a.buffer.bytes()[7] = 0x5A;
            if (c.expectedByte3 >= 0) pair.a.buffer.bytes()[3] = pair.a.buffer.bytes()[7] = c.a;
            std::memset(pair.b.buffer.bytes(), c.b, 8);
            pair.job.weightA[0] = c.wA;
            pair.job.weightB[0] = c.wB;
            pair.job.weightColour[0] = c.wC;
            pair.job.colour[0] = c.c * 0x01010101u;
            const RenderSlice slice = WholeFrame(pair.job);
            zova::RunCrossfade(&slice, c.kind, {c.arithmetic, simd});
            const uint8_t* out = pair.a.buffer.bytes();
            for (int k = 0; k < 8; ++k) {
                const int expected = (k & 3) != 3 ? c.expected
                                     : c.expectedByte3 < 0 ? 0x5A
                                                           : c.expectedByte3;
                EXPECT_EQ(expected, out[k]) << "byte " << k;
            }
        }
    }
}

// The plain Colour and Difference at the ends of their range, on a line as
// wide as several steps of every form: a sum whose 8 bits wrap (only lines
// with wA + wB + wC above 16384 can), one that just does not, and the
// largest differences either way. Byte 3 of Difference keeps a's.
TEST(CrossfadeWorkedCases, PlainSumsWrapAndDifferencesReachTheirEnds) {
    // The row 200, 100, 50 gives 100 + 50 + 12.5, truncated to 162. The row with weights 5461,
    // 5461, 5462 shows that the sum is shifted as a whole: truncating each term first would give
    // 84 + 84 + 85 = 253 and not 255.
    const struct {
        Crossfade kind;
        int32_t wA, wB, wC;
        uint8_t a, b, c, expected;
    } cases[] = {
        {Crossfade::Colour, 16384, 16384, 16384, 255, 255, 255, 253},  // 765 & 255
        {Crossfade::Colour, 16384, 16384, 0, 128, 128, 0, 0},           // 256 & 255
        {Crossfade::Colour, 5461, 5461, 5462, 255, 255, 255, 255},      // sum 16384
        {Crossfade::Colour, 5461, 5461, 5463, 255, 255, 255, 255},      // sum 16385
        {Crossfade::Colour, 8192, 8192, 4096, 200, 100, 50, 162},
        {Crossfade::Colour, 0, 0, 0, 255, 255, 255, 0},
        {Crossfade::Difference, 0, 16384, 0, 0, 255, 0, 255},
        {Crossfade::Difference, 16384, 16384, 0, 255, 0, 0, 255},
        {Crossfade::Difference, 16384, 16384, 0, 255, 255, 0, 0},
        {Crossfade::Difference, 16384, 1, 0, 0, 255, 0, 0},  // 255 >> 14
    };
    const uint32_t width = 3 * zova::kWordsPerStep[zova::kIsaCount - 1] + 5;
    for (Isa simd : AvailableIsas()) {
        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE("case " + std::to_string(i) + " on " + Name(simd));
            Pair pair(width, 1, 0);
            std::memset(pair.a.buffer.bytes(), c.a, 4 * width);
            std::memset(pair.b.buffer.bytes(), c.b, 4 * width);
            pair.job.weightA[0] = c.wA;
            pair.job.weightB[0] = c.wB;
            pair.job.weightColour[0] = c.wC;
            pair.job.colour[0] = c.c * 0x01010101u;
            const RenderSlice slice = WholeFrame(pair.job);
            zova::RunCrossfade(&slice, c.kind, {Arithmetic::Plain, simd});
            const uint8_t* out = pair.a.buffer.bytes();
            // Plain Colour mixes all four bytes of a word, plain Difference only the first three,
            // so the expectation for byte 3 depends on the kind.
            const bool keepsByte3 = c.kind == Crossfade::Difference;
            for (uint32_t k = 0; k < 4 * width; ++k) {
                ASSERT_EQ((k & 3) == 3 && keepsByte3 ? c.a : c.expected, out[k]) << "byte " << k;
            }
        }
    }
}

// ColorCrossfade on an odd line: the plain path mixes colour[1], the MMX
// path colour[0].
TEST(CrossfadeWorkedCases, OddLinesTakeTheirColourOnThePlainPathOnly) {
    for (Isa simd : AvailableIsas()) {
        for (Arithmetic arithmetic : {Arithmetic::Plain, Arithmetic::Lanes}) {
            Pair pair(4, 2, 0);
            // The frames are not loaded and so hold zeros; with the colour at full weight the
            // output must be the colour itself, bit for bit.
            for (int f = 0; f < 2; ++f) pair.job.weightColour[f] = ZOVA_UNITY;
            pair.job.colour[0] = 0xFF102030;
            pair.job.colour[1] = 0xFF405060;
            const RenderSlice slice = WholeFrame(pair.job);
            zova::RunCrossfade(&slice, Crossfade::Colour, {arithmetic, simd});
            const uint32_t* out = pair.a.buffer.words();
            const uint32_t oddColour = arithmetic == Arithmetic::Plain ? 0xFF405060 : 0xFF102030;
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(0xFF102030u, out[x]) << Name(simd) << " " << Name(arithmetic);
                EXPECT_EQ(oddColour, out[4 + x]) << Name(simd) << " " << Name(arithmetic);
            }
        }
    }
}

// A band that starts on an odd line uses the [1] elements on its first line.
TEST(CrossfadeWorkedCases, FieldIsTheFrameLineParity) {
    Pair pair(2, 4, 0);
    std::memset(pair.b.buffer.bytes(), 200, pair.b.buffer.size());
    pair.job.weightB[0] = 0;          // even lines keep source[0]
    pair.job.weightB[1] = ZOVA_UNITY;  // odd lines become source[1]
    const RenderSlice slice = {&pair.job, 0, 0, 3, 4};
    zova::RunCrossfade(&slice, Crossfade::Zerivodur, {Arithmetic::Plain, Isa::Scalar});
    const uint8_t* out = pair.a.buffer.bytes();
    for (int i = 0; i < 24; ++i) EXPECT_EQ(0, out[i]) << i;
    for (int i = 24; i < 32; ++i) EXPECT_EQ(200, out[i]) << i;
}

// Empty and inverted slices, and a frame of width 0, change nothing.
TEST(CrossfadeWorkedCases, EmptySlicesChangeNothing) {
    Pair pair(8, 4, 0);
    pair.a.buffer.Load(RandomBytes(pair.a.buffer.size(), 3));
    const auto before = pair.a.buffer.Snapshot();
    pair.job.weightB[0] = pair.job.weightB[1] = ZOVA_UNITY;
    // The second slice ends before it starts. As an unsigned count, 1 - 3 would be 4294967294
    // lines, so a kernel has to compare the bounds before it relies on their difference.
    const RenderSlice slices[] = {{&pair.job, 0, 0, 2, 2}, {&pair.job, 0, 0, 3, 1}};
    for (const RenderSlice& slice : slices) {
        zova::RunCrossfade(&slice, Crossfade::Zerivodur, {Arithmetic::Plain, Isa::Sse2});
    }
    // The copy still points at the same frames, so the snapshot taken above also covers this call.
    RenderJob zeroWidth = pair.job;
    zeroWidth.width = 0;
    const RenderSlice whole = WholeFrame(zeroWidth);
    zova::RunCrossfade(&whole, Crossfade::Colour, {Arithmetic::Lanes, Isa::Sse2});
    EXPECT_EQ(before, pair.a.buffer.Snapshot());
}

// ---------------------------------------------------------------------------
// Through the band renderer: the band split must not show in the output.

struct KernelChoice {
    Crossfade kind;
    Arithmetic arithmetic;
} g_choice;

// RenderOnWorkers takes a plain function that is given only the slice, so the kind and arithmetic
// reach it through g_choice. The workers read that global, so it must be set before the render
// starts and left alone until it returns. The 0 returned here is what the test expects back from
// the render.
uint32_t ZOVA_CALL ChosenKernel(const RenderSlice* slice) {
    zova::RunCrossfade(slice, g_choice.kind, {g_choice.arithmetic, zova::BestIsa()});
    return 0;
}

TEST(CrossfadeThroughRender, AnyWorkerCountGivesTheSameFrame) {
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (Crossfade kind : {Crossfade::Zerivodur, Crossfade::Colour, Crossfade::Difference,
                               Crossfade::Maximum}) {
            for (Arithmetic arithmetic : {Arithmetic::Plain, Arithmetic::Lanes}) {
                // The seeds below do not depend on the worker count, so each count gets the same
                // input and is held to the same reference, apart from the margin. 32 is more than
                // the 11 lines there are to share out.
                for (uint32_t workers : {1u, 2u, 3u, 7u, 32u}) {
                    SCOPED_TRACE(std::string(Name(kind)) + " " + Name(arithmetic) + " workers " +
                                 std::to_string(workers));
                    Pair pair(37, 11, format);
                    pair.a.buffer.Load(RandomBytes(pair.a.buffer.size(), 11));
                    pair.b.buffer.Load(RandomBytes(pair.b.buffer.size(), 12));
                    RandomWeights(pair.job, 5, true);
                    // More workers than lines: with a margin the inner cuts
                    // would reach into it, so that case runs without one.
                    const uint32_t margin = workers < 11 ? 1 : 0;
                    pair.job.marginY = margin;
                    // Taken before the render, which mixes in place into source[0] from several
                    // bands.
                    const auto a0 = pair.a.buffer.Snapshot(), b0 = pair.b.buffer.Snapshot();
                    g_choice = {kind, arithmetic};
                    ASSERT_EQ(0u, zova::RenderOnWorkers(&pair.job, ChosenKernel, workers));
                    EXPECT_EQ(ReferenceCrossfade(kind, arithmetic, pair.job, margin, 11 - margin, a0, b0),
                              pair.a.buffer.Snapshot());
                }
            }
        }
    }
}

}  // namespace
