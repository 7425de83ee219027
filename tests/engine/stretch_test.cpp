// Stretch: the positions of a line against IEEE double values worked out
// apart (whatever the caller's floating-point control words say), the tap
// weights against the double products they are defined as, every path
// against a per-byte reference on guarded frames, directly and through the
// band renderer, the worked cases, and callers' values that would reach
// outside the lines.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frames.h"
#include "isas.h"
#include "render.h"
#include "stretch/family.h"
#include "stretch/lines.h"

namespace {

using zova::Isa;
using zova::StretchPositions;
using zova::StretchTaps;
using namespace zova_test;

const uint32_t kFormats[] = {0u, ZOVA_FORMAT_YU10};
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------
// Positions. The expected values were worked out in IEEE double arithmetic
// outside this program, step by step as the kernel defines them. Some cases
// sit where the rounding of a step decides the truncation: a fraction of 0
// or 65535, or a step one below an integer; the comments give the values
// that x87 arithmetic gives without rounding each step to double, or with
// rounding it twice (first to 64 bits).

struct PositionCase {
    double offsetX, scaleX;
    uint32_t words;
    int32_t start, step;
};

const PositionCase kPositionCases[] = {
    {0.0, 1.0, 720, 0, 65536},
    {37.5, 1.0, 720, 0, 65536},
    {0.0, 2.0, 720, 11796480, 32768},   // 180 << 16
    {10.0, 2.0, 720, 14155776, 32768},  // centre 432: 216 << 16
    {-60.0, 2.0, 720, 0, 32768},        // centre left of the line: X0 = 0
    {-75.0, 3.0, 720, 0, 21845},
    {0.0, 3.0, 720, 15728640, 21845},   // 240 << 16; without rounding 15728639
    {0.0, 1.25, 720, 4718591, 52428},   // 72 - 2^-46: fraction 65535 at word 71
    {0.0, 1.2, 1920, 10485759, 54613},
    {12.5, 1.5, 960, 13107200, 43690},
    {0.0, 3.6185743470818843, 720, 17073000, 18110},  // rounded twice: step 18111
    {0.0, 1.0000000000000002, 720, 0, 65535},
    {0.0, 0.9999999999999999, 720, 0, 65536},
    {-7.3, 2.75, 359, 6372190, 23831},
    {49.9, 8.0, 1000, 57286656, 8192},  // without rounding 57286655
    {50.0, 1.5, 40000, 873813333, 43690},
    {0.0, 1.0, 65535, 0, 65536},
    // Outside what callers should pass: out-of-range values and NaN give
    // 0x80000000.
    {0.0, 0.0, 720, 0, INT32_MIN},
    {0.0, -1.0, 720, 47185920, -65536},
    {0.0, kNaN, 720, 0, INT32_MIN},
    {kNaN, 2.0, 720, 0, 32768},
    {0.0, 0.5, 720, 0, 131072},
    {1000000.0, 2.0, 720, INT32_MIN, 32768},
    {0.0, kInf, 720, 23592960, 0},
    {0.0, 1e-300, 720, 0, INT32_MIN},
    {-1000000.0, -1.0, 720, 0, -65536},
    {0.0, 0.0, 1, 0, INT32_MIN},
    {0.0, 2.0, 0, 0, 32768},
};
constexpr size_t kPositionCount = sizeof kPositionCases / sizeof kPositionCases[0];

uint16_t ControlWord() {
    uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}
void SetControlWord(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }
uint32_t Mxcsr() {
    uint32_t word;
    __asm__ volatile("stmxcsr %0" : "=m"(word));
    return word;
}
void SetMxcsr(uint32_t word) { __asm__ volatile("ldmxcsr %0" : : "m"(word)); }

// Every case's positions, worked out under the given control word (the
// results are gathered first and compared after the caller's word is back).
void ExpectPositions(zova::LinePositionsForm form, const char* what, bool x87, uint32_t word) {
    SCOPED_TRACE(std::string(what) + " under control word 0x" + [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%X", unsigned(word));
        return std::string(text);
    }());
    StretchPositions got[kPositionCount];
    const uint16_t x87Before = ControlWord();
    const uint32_t mxcsrBefore = x87 ? 0 : Mxcsr();
    if (x87) SetControlWord(uint16_t(word)); else SetMxcsr(word);
    for (size_t i = 0; i < kPositionCount; ++i) {
        const PositionCase& c = kPositionCases[i];
        got[i] = form(c.offsetX, c.scaleX, c.words);
    }
    const uint32_t after = x87 ? ControlWord() : Mxcsr();
    SetControlWord(x87Before);
    if (!x87) SetMxcsr(mxcsrBefore);
    EXPECT_EQ(word, after) << "the caller's control word was not put back";
    for (size_t i = 0; i < kPositionCount; ++i) {
        const PositionCase& c = kPositionCases[i];
        EXPECT_EQ(c.start, got[i].start) << "case " << i;
        EXPECT_EQ(c.step, got[i].step) << "case " << i;
    }
}

TEST(StretchPositions, X87FormGivesTheDoubleValuesUnderAnyControlWord) {
    // The caller's own; single precision; 64-bit precision, rounding to
    // nearest and toward zero; double precision rounding upward.
    const uint16_t words[] = {ControlWord(), 0x007F, 0x037F, 0x0F7F, 0x0A7F};
    for (uint16_t word : words) ExpectPositions(zova::scalar::LinePositions, "x87", true, word);
}

TEST(StretchPositions, Sse2FormGivesTheDoubleValuesUnderAnyRounding) {
    if (zova::BestIsa() < Isa::Sse2) GTEST_SKIP() << "this processor lacks SSE2";
    // The caller's own; toward zero; downward; upward.
    const uint32_t words[] = {Mxcsr(), 0x7F80, 0x3F80, 0x5F80};
    for (uint32_t word : words) ExpectPositions(zova::sse2::LinePositions, "sse2", false, word);
}

// ---------------------------------------------------------------------------
// The reference: the kernel's formulas one byte at a time, the tap weights as
// the double products they are defined as.

inline uint8_t Byte(uint32_t word, int k) { return uint8_t(word >> (8 * k)); }

// The low 8 bits of the 32-bit wrapped sum, shifted right by 14 with sign.
uint8_t SumByte(long long sum) {
    const int32_t wrapped = int32_t(uint32_t((unsigned long long)sum));
    return uint8_t(wrapped >= 0 ? wrapped / 16384 : -((-(long long)wrapped + 16383) / 16384));
}

struct TapWeights {
    long long a0, a1, b0, b1;
};

TapWeights TapWeightsOf(uint32_t f, int32_t a, int32_t b) {
    const double w = double(65536 - f) * (1.0 / 65536.0);
    return {(long long)std::trunc(w * a), (long long)std::trunc((1.0 - w) * a),
            (long long)std::trunc(w * b), (long long)std::trunc((1.0 - w) * b)};
}

// Word x of a line of n words, from the lines s0 and s1.
uint32_t ReferenceWord(const uint32_t* s0, const uint32_t* s1, uint32_t n, uint32_t x,
                       StretchPositions at, int32_t a, int32_t b, bool linear) {
    const uint32_t pos = uint32_t(at.start) + x * uint32_t(at.step);
    const uint32_t f = pos & 0xFFFF;
    long long i = ((long long)int32_t(pos) - f) / 65536;
    i = i < 0 ? 0 : i > n - 1 ? n - 1 : i;  // indices outside the line are clamped
    const long long j = i + 1 < n ? i + 1 : i;
    const TapWeights k = TapWeightsOf(f, a, b);
    uint32_t out = 0;
    for (int byte = 0; byte < 4; ++byte) {
        const long long sum =
            linear ? k.a0 * Byte(s0[i], byte) + k.a1 * Byte(s0[j], byte) +
                         k.b0 * Byte(s1[i], byte) + k.b1 * Byte(s1[j], byte)
                   : (long long)a * Byte(s0[i], byte) + (long long)b * Byte(s1[i], byte);
        out |= uint32_t(SumByte(sum)) << (8 * byte);
    }
    return out;
}

// dest as the kernel must leave it: lines [first, end) below height made
// from the sources, the rest as they were. The positions of each field come
// from the x87 form, which the cases above check against literal values.
std::vector<uint8_t> Reference(const RenderJob& job, uint32_t first, uint32_t end,
                               const std::vector<uint8_t>& s0, const std::vector<uint8_t>& s1,
                               std::vector<uint8_t> dest) {
    const uint32_t n = WordsPerLine(job.width, job.format);
    for (uint32_t y = first; y < end && y < job.height && n != 0; ++y) {
        const int p = y & 1;
        const StretchPositions at = zova::scalar::LinePositions(job.offsetX[p], job.scaleX[p], n);
        const uint32_t* a = reinterpret_cast<const uint32_t*>(s0.data()) + size_t(y) * n;
        const uint32_t* b = reinterpret_cast<const uint32_t*>(s1.data()) + size_t(y) * n;
        uint32_t* d = reinterpret_cast<uint32_t*>(dest.data()) + size_t(y) * n;
        for (uint32_t x = 0; x < n; ++x) {
            d[x] = ReferenceWord(a, b, n, x, at, job.weightA[p], job.weightB[p], job.mode != 0);
        }
    }
    return dest;
}

// Two guarded source frames and a guarded dest, all random.
struct Frames {
    Frames(uint32_t width, uint32_t height, uint32_t format, uint32_t seed)
        : s0(width, height, format), s1(width, height, format), dest(width, height, format),
          job(MakeJob(width, height, format)) {
        s0.buffer.Load(RandomBytes(s0.buffer.size(), seed));
        s1.buffer.Load(RandomBytes(s1.buffer.size(), seed + 1));
        dest.buffer.Load(RandomBytes(dest.buffer.size(), seed + 2));
        job.source[0] = s0.buffer.bytes();
        job.source[1] = s1.buffer.bytes();
        job.dest = dest.buffer.bytes();
        job.marginY = 1;  // not read by Stretch
    }
    void SetField(int p, double offsetX, double scaleX, int32_t a, int32_t b) {
        job.offsetX[p] = offsetX;
        job.scaleX[p] = scaleX;
        job.weightA[p] = a;
        job.weightB[p] = b;
    }
    std::vector<uint8_t> Expected(uint32_t first, uint32_t end) const {
        return Reference(job, first, end, s0.buffer.Snapshot(), s1.buffer.Snapshot(),
                         dest.buffer.Snapshot());
    }
    TestFrame s0, s1, dest;
    RenderJob job;
};

void StretchOn(const RenderSlice* slice, Isa isa) {
    zova::RunStretch(slice, {zova::Arithmetic::Plain, isa});
}

// ---------------------------------------------------------------------------
// Tap weights: one line whose every word has the fraction f at index 0, so
// each word takes s0[0], s0[1], s1[0], s1[1]. The expected bytes were worked
// out from the double products.

struct TapCase {
    uint32_t f;
    int32_t a, b;
    uint8_t s0i, s0j, s1i, s1j;
    uint8_t linear, nearest;  // the byte of each mode
};

const TapCase kTapCases[] = {
    {0, 16384, 0, 255, 0, 0, 0, 255, 255},
    {1, 16384, 0, 255, 255, 0, 0, 254, 255},      // kA0 = trunc(16383.75)
    {65535, 16384, 0, 255, 255, 0, 0, 254, 255},  // kA1 = trunc(16383.75)
    {32768, 16384, 0, 255, 255, 0, 0, 255, 255},
    {1, 8192, 8192, 255, 255, 255, 255, 254, 255},
    {65535, 0, 16384, 0, 0, 10, 200, 199, 10},
    {16384, 16384, 0, 100, 200, 0, 0, 125, 100},
    {40000, 10000, 6384, 17, 240, 99, 3, 109, 48},
    // The scalar form only: weights the SIMD forms do not take.
    {1, -16384, 0, 255, 0, 0, 0, 1, 1},  // trunc toward zero: -16383, not -16384
    {0, 1 << 30, 0, 4, 0, 0, 0, 0, 0},   // the sum wraps on 32 bits
    {32768, INT32_MAX, 0, 1, 1, 0, 0, 255, 255},
    {12345, -5000, 30000, 250, 3, 77, 201, 121, 64},
    {0, 16384, 16384, 200, 0, 100, 0, 44, 44},  // 300, its low 8 bits
};

TEST(StretchTapWeights, AreTheTruncatedDoubleProducts) {
    // Indexed by Isa; null where the family has no form of its own.
    const zova::StretchLine linear[zova::kIsaCount] = {zova::scalar::Linear, nullptr,
                                                       zova::sse2::Linear, zova::avx2::Linear,
                                                       zova::avx512::Linear};
    const zova::StretchLine nearest[zova::kIsaCount] = {zova::scalar::Nearest, nullptr,
                                                        zova::sse2::Nearest, zova::avx2::Nearest,
                                                        zova::avx512::Nearest};
    for (Isa isa : AvailableIsas()) {
        if (linear[int(isa)] == nullptr) continue;
        for (size_t i = 0; i < sizeof kTapCases / sizeof kTapCases[0]; ++i) {
            const TapCase& c = kTapCases[i];
            const bool simdWeights = c.a >= 0 && c.b >= 0 && c.a + c.b <= ZOVA_UNITY;
            if (isa != Isa::Scalar && !simdWeights) continue;
            SCOPED_TRACE(std::string(zova::IsaName(isa)) + " case " + std::to_string(i));
            // 16 words, whole blocks on every width, and the right-hand tap.
            const uint32_t words = 17;
            GuardedBuffer s0(words * 4), s1(words * 4), dest(16 * 4);
            std::memset(s0.bytes(), c.s0i, 4);
            std::memset(s0.bytes() + 4, c.s0j, (words - 1) * 4);
            std::memset(s1.bytes(), c.s1i, 4);
            std::memset(s1.bytes() + 4, c.s1j, (words - 1) * 4);
            const StretchTaps taps = {int32_t(c.f), 0, c.a, c.b, words};
            for (bool isLinear : {true, false}) {
                std::memset(dest.bytes(), 0x5A, dest.size());
                (isLinear ? linear : nearest)[int(isa)](dest.words(), s0.words(), s1.words(), 0,
                                                        16, taps);
                const uint8_t expected = isLinear ? c.linear : c.nearest;
                for (size_t b = 0; b < dest.size(); ++b) {
                    ASSERT_EQ(expected, dest.bytes()[b]) << (isLinear ? "linear" : "nearest");
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The worked cases, through the kernel on each instruction set.

// A line of 720 words, word k holding k + 1 in its low 16 bits (a distinct
// value per word), source[1] zero; weightA 1.0: dest shows the source word
// each word comes from.
struct NumberedLine {
    explicit NumberedLine(bool linear) : f(720, 1, 0, 1) {
        for (uint32_t k = 0; k < 720; ++k) f.s0.buffer.words()[k] = (k + 1) & 0xFFFF;
        std::memset(f.s1.buffer.bytes(), 0, f.s1.buffer.size());
        f.job.mode = linear;
    }
    // The source word each dest word holds.
    std::vector<int> Sources() const {
        std::vector<int> out;
        for (uint32_t x = 0; x < 720; ++x) out.push_back(int(f.dest.buffer.words()[x]) - 1);
        return out;
    }
    Frames f;
};

TEST(StretchWorkedCases, WordsComeFromTheMagnifiedPlace) {
    struct Case {
        double offsetX, scaleX;
        int first;  // dest word x from source word first + x / 2
    };
    const Case cases[] = {{0.0, 2.0, 180}, {10.0, 2.0, 216}, {-60.0, 2.0, 0}};
    for (Isa isa : AvailableIsas()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(zova::IsaName(isa)) + " offsetX " + std::to_string(c.offsetX));
            NumberedLine line(false);
            line.f.SetField(0, c.offsetX, c.scaleX, ZOVA_UNITY, 0);
            const RenderSlice slice = WholeFrame(line.f.job);
            StretchOn(&slice, isa);
            std::vector<int> expected;
            for (int x = 0; x < 720; ++x) expected.push_back(c.first + x / 2);
            EXPECT_EQ(expected, line.Sources());
        }
    }
}

// A centre left of the line's start with scale 3: start 0, step 21845, so
// word x comes from word x * 21845 >> 16, about x / 3; a scale of 1 with any
// offset leaves every word in place, in both modes.
TEST(StretchWorkedCases, StartOfZeroAndScaleOne) {
    for (Isa isa : AvailableIsas()) {
        SCOPED_TRACE(zova::IsaName(isa));
        NumberedLine left(false);
        left.f.SetField(0, -75.0, 3.0, ZOVA_UNITY, 0);
        const RenderSlice slice = WholeFrame(left.f.job);
        StretchOn(&slice, isa);
        const std::vector<int> sources = left.Sources();
        const int samples[][2] = {{0, 0}, {3, 0}, {4, 1}, {717, 238}, {718, 239}, {719, 239}};
        for (const auto& [x, from] : samples) EXPECT_EQ(from, sources[x]) << "word " << x;

        for (bool linear : {false, true}) {
            // 720 words: the last block of a SIMD form ends on the frame's
            // last word, whose right-hand neighbour lies past the frame.
            for (const auto& [offset, width] : {std::pair{0.0, 720u}, std::pair{37.5, 721u},
                                                std::pair{-80.0, 720u}}) {
                Frames f(width, 2, 0, 17);
                f.job.mode = linear;
                f.SetField(0, offset, 1.0, 6000, 10384);
                f.SetField(1, offset, 1.0, 16384, 0);
                const auto s0 = f.s0.buffer.Snapshot(), s1 = f.s1.buffer.Snapshot();
                const RenderSlice whole = WholeFrame(f.job);
                StretchOn(&whole, isa);
                for (uint32_t x = 0; x < width * 4; ++x) {
                    ASSERT_EQ(uint8_t((6000 * s0[x] + 10384 * s1[x]) >> 14), f.dest.buffer.bytes()[x])
                        << "byte " << x << (linear ? " linear" : " nearest");
                    ASSERT_EQ(s0[width * 4 + x], f.dest.buffer.bytes()[width * 4 + x])
                        << "byte " << x << (linear ? " linear" : " nearest");
                }
            }
        }
    }
}

// The rounding of the double steps shows in the pixels: on a flat 255 line
// with weightA 1.0, the linear taps give 254 where a word's fraction is
// 65535 (scale 1.25: word 0 at 72 - 2^-16) and 255 where it is 0 (scale
// 3: word 0 at exactly 240).
TEST(StretchWorkedCases, FractionsOfTheDoubleStepsShow) {
    for (Isa isa : AvailableIsas()) {
        SCOPED_TRACE(zova::IsaName(isa));
        for (const auto& [scale, expected] : {std::pair{1.25, 254}, std::pair{3.0, 255}}) {
            Frames f(720, 1, 0, 3);
            std::memset(f.s0.buffer.bytes(), 255, f.s0.buffer.size());
            f.job.mode = 1;
            f.SetField(0, 0.0, scale, ZOVA_UNITY, 0);
            const RenderSlice slice = WholeFrame(f.job);
            StretchOn(&slice, isa);
            EXPECT_EQ(expected, f.dest.buffer.bytes()[0]) << "scale " << scale;
        }
    }
}

// The last word of a line, at index N - 1 with a fraction, takes that word
// for both taps: centre 720 with scale 2 puts word 719 at 719.5.
TEST(StretchWorkedCases, LastWordIsBothTaps) {
    for (Isa isa : AvailableIsas()) {
        Frames f(720, 2, 0, 4);
        f.job.mode = 1;
        f.SetField(0, 50.0, 2.0, ZOVA_UNITY, 0);
        f.SetField(1, 50.0, 2.0, ZOVA_UNITY, 0);
        const RenderSlice slice = {&f.job, 0, 0, 0, 1};
        StretchOn(&slice, isa);
        EXPECT_EQ(f.s0.buffer.words()[719], f.dest.buffer.words()[719]) << zova::IsaName(isa);
        EXPECT_EQ(f.s0.buffer.words()[719], f.dest.buffer.words()[718]) << zova::IsaName(isa);
    }
}

// ---------------------------------------------------------------------------
// Every path on random frames.

using PathCase = std::tuple<bool /*linear*/, Isa, uint32_t /*format*/>;

class StretchPaths : public ::testing::TestWithParam<PathCase> {};

struct FieldCase {
    double offsetX, scaleX;
};

// Ordinary zooms, and values that put positions outside the line: a scale
// below 1, negative, zero or NaN, a centre far right or left.
const FieldCase kFieldCases[][2] = {
    {{0.0, 1.0}, {12.0, 1.0}},
    {{0.0, 2.0}, {10.0, 2.0}},
    {{-33.3, 1.25}, {3.6185743470818843, 3.6185743470818843}},
    {{7.0, 1.0000000000000002}, {-60.0, 2.0}},
    {{49.0, 17.5}, {-49.0, 1.5}},
    {{0.0, 0.5}, {25.0, -1.0}},
    {{60.0, 2.0}, {1e9, 4.0}},
    {{0.0, 0.0}, {kNaN, kNaN}},
    {{-1e9, 0.25}, {0.0, 1e-300}},
};

enum class Weights { Unit, Loose, Any };

// Random weights: A and B in 0..1.0 with A + B at most 1.0 (what the SIMD
// forms take), or each in -1.0..2.0, or any 32-bit values.
std::pair<int32_t, int32_t> RandomWeights(Weights kind, uint32_t seed) {
    const auto r = RandomBytes(8, seed);
    uint32_t a, b;
    std::memcpy(&a, &r[0], 4);
    std::memcpy(&b, &r[4], 4);
    switch (kind) {
        case Weights::Unit: {
            const int32_t first = int32_t(a % (ZOVA_UNITY + 1));
            return {first, int32_t(b % (ZOVA_UNITY + 1 - first))};
        }
        case Weights::Loose:
            return {int32_t(a % (3 * ZOVA_UNITY + 1)) - ZOVA_UNITY,
                    int32_t(b % (3 * ZOVA_UNITY + 1)) - ZOVA_UNITY};
        case Weights::Any: break;
    }
    return {int32_t(a), int32_t(b)};
}

// Seeded random frames of odd and even widths and random weights; the slice
// leaves lines out at the top and bottom and starts on an odd line; sources
// unchanged.
TEST_P(StretchPaths, MatchReferenceOnEveryWidth) {
    const auto [linear, isa, format] = GetParam();
    if (isa > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << zova::IsaName(isa);
    // 2100 crosses the runs of 1024 words of Nearest's mixed source words
    // and ends in a tail.
    const uint32_t widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 15, 16, 17, 18, 19, 33, 64, 721, 2100};
    uint32_t seed = 1;
    for (uint32_t width : widths) {
        for (const auto& fields : kFieldCases) {
            for (Weights weights : {Weights::Unit, Weights::Loose, Weights::Any}) {
                ++seed;
                SCOPED_TRACE("width " + std::to_string(width) + " scales " +
                             std::to_string(fields[0].scaleX) + ", " +
                             std::to_string(fields[1].scaleX) + " weights " +
                             std::to_string(int(weights)));
                Frames f(width, 6, format, seed * 5);
                f.job.mode = linear ? 0xFFFFFFFFu : 0;
                for (int p = 0; p < 2; ++p) {
                    const auto [a, b] = RandomWeights(weights, seed * 2 + p);
                    f.SetField(p, fields[p].offsetX, fields[p].scaleX, a, b);
                }
                const auto s0 = f.s0.buffer.Snapshot(), s1 = f.s1.buffer.Snapshot();
                const auto expected = f.Expected(1, 5);
                const RenderSlice slice = {&f.job, 0, 0, 1, 5};
                StretchOn(&slice, isa);
                ASSERT_EQ(expected, f.dest.buffer.Snapshot());
                ASSERT_EQ(s0, f.s0.buffer.Snapshot());
                ASSERT_EQ(s1, f.s1.buffer.Snapshot());
            }
        }
    }
}

std::string PathName(const ::testing::TestParamInfo<PathCase>& info) {
    const auto [linear, isa, format] = info.param;
    return std::string(linear ? "Linear_" : "Nearest_") + zova::IsaName(isa) + "_" +
           (format == ZOVA_FORMAT_YU10 ? "YU10" : "BGRA");
}

INSTANTIATE_TEST_SUITE_P(AllPaths, StretchPaths,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kEveryIsa),
                                            ::testing::ValuesIn(kFormats)),
                         PathName);

// ---------------------------------------------------------------------------
// Through the band renderer: the band split must not show in the output.

TEST(StretchThroughRender, AnyWorkerCountGivesTheSameFrame) {
    for (uint32_t format : kFormats) {
        for (uint32_t mode : {0u, 1u}) {
            for (uint32_t workers : {1u, 2u, 3u, 7u, 32u}) {
                SCOPED_TRACE("mode " + std::to_string(mode) + " workers " + std::to_string(workers));
                Frames f(77, 11, format, 21);
                f.job.mode = mode;
                f.SetField(0, 5.0, 1.75, 9000, 7384);
                f.SetField(1, -12.0, 2.5, 16384, 0);
                const uint32_t margin = workers < 11 ? 1 : 0;
                f.job.marginY = margin;
                const auto expected = f.Expected(margin, 11 - margin);
                ASSERT_EQ(0u, zova::RenderOnWorkers(&f.job, Stretch, workers));
                EXPECT_EQ(expected, f.dest.buffer.Snapshot());
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Values a caller could pass that would reach outside the frames. The frames
// sit flush against a no-access page: a read or write past them faults.

// A line longer than 32767 words: positions pass 2^31 and wrap to negative
// indices, which are clamped to word 0.
TEST(StretchHostileJobs, WrappedPositionsTakeWordZero) {
    for (Isa isa : AvailableIsas()) {
        SCOPED_TRACE(zova::IsaName(isa));
        Frames f(40000, 1, 0, 8);
        f.SetField(0, 0.0, 1.0, ZOVA_UNITY, 0);
        const RenderSlice slice = WholeFrame(f.job);
        StretchOn(&slice, isa);
        const uint32_t* s0 = f.s0.buffer.words();
        const uint32_t* dest = f.dest.buffer.words();
        for (uint32_t x = 0; x < 40000; ++x) {
            ASSERT_EQ(s0[x < 32768 ? x : 0], dest[x]) << "word " << x;
        }
    }
}

TEST(StretchHostileJobs, StayInsideTheFrames) {
    for (Isa isa : AvailableIsas()) {
        for (uint32_t format : kFormats) {
            SCOPED_TRACE(std::string(zova::IsaName(isa)) + (format ? " YU10" : " BGRA"));
            // A slice reaching far past the last line.
            Frames f(19, 3, format, 9);
            f.job.mode = 1;
            f.SetField(0, 70.0, 1.5, 8192, 8192);
            f.SetField(1, -1e300, -kInf, 8192, 8192);
            const auto expected = f.Expected(0, 3);
            const RenderSlice beyond = {&f.job, 0, 0, 0, 0xFFFFFFFFu};
            StretchOn(&beyond, isa);
            EXPECT_EQ(expected, f.dest.buffer.Snapshot());
            // No frame, or no lines, or no words.
            RenderJob noDest = f.job, noFirst = f.job, noSecond = f.job, noLines = f.job,
                      noWords = f.job;
            noDest.dest = nullptr;
            noFirst.source[0] = nullptr;
            noSecond.source[1] = nullptr;
            noLines.height = 0;
            noWords.width = format ? 1 : 0;
            const auto before = f.dest.buffer.Snapshot();
            for (const RenderJob* job : {&noDest, &noFirst, &noSecond, &noLines, &noWords}) {
                const RenderSlice slice = {job, 0, 0, 0, 3};
                StretchOn(&slice, isa);
            }
            EXPECT_EQ(before, f.dest.buffer.Snapshot());
        }
    }
}

}  // namespace
