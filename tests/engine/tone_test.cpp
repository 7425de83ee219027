// The tone kernels BW, Duotone and Duotone2 against the per-byte reference,
// on guarded frames and tables, on every instruction set of BW, directly,
// through the band renderer and through their exports.
#include "isas.h"
#include "tone/family.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "frames.h"
#include "kernel_list.h"
#include "render.h"
#include "tone_reference.h"

namespace {

using zova::Arithmetic;
using zova::Isa;
using namespace zova_test;

const Tone kEveryTone[] = {Tone::BW, Tone::Duotone, Tone::Duotone2};

void RunTone(Tone tone, const RenderSlice& slice, Isa isa) {
    const zova::KernelPath path = {Arithmetic::Plain, isa};
    switch (tone) {
        case Tone::BW: zova::RunBW(&slice, path); break;
        case Tone::Duotone: zova::RunDuotone(&slice, path); break;
        case Tone::Duotone2: zova::RunDuotone2(&slice, path); break;
    }
}

uint32_t TableEntries(uint32_t format) { return format == ZOVA_FORMAT_YU10 ? 256 : 2041; }

// source[0], dest and the two tables, each in a guarded buffer of exactly
// its size, and a job over them.
struct ToneFrames {
    ToneFrames(uint32_t width, uint32_t height, uint32_t format)
        : source(width, height, format),
          dest(width, height, format),
          job(MakeJob(width, height, format)) {
        for (int f = 0; f < 2; ++f) {
            table[f] = std::make_unique<GuardedBuffer>(TableEntries(format) * 4);
            job.table[f] = table[f]->words();
        }
        job.source[0] = source.buffer.bytes();
        job.dest = dest.buffer.bytes();
    }
    void Randomise(uint32_t seed) {
        source.buffer.Load(RandomBytes(source.buffer.size(), seed));
        dest.buffer.Load(RandomBytes(dest.buffer.size(), seed + 1));
        for (int f = 0; f < 2; ++f) table[f]->Load(RandomBytes(table[f]->size(), seed + 2 + f));
    }
    ToneInputs Inputs() const {
        ToneInputs in = {&job, source.buffer.Snapshot(), {}};
        for (int f = 0; f < 2; ++f) {
            if (job.table[f] != nullptr) in.table[f] = table[f]->Snapshot();
        }
        return in;
    }
    TestFrame source, dest;
    std::unique_ptr<GuardedBuffer> table[2];
    RenderJob job;
};

// Per-field weights: in 0..16384 with A + B at most 16384, or any 32 bits.
void RandomWeights(RenderJob& job, uint32_t seed, bool unitRange) {
    const Bytes r = RandomBytes(16, seed);
    for (int f = 0; f < 2; ++f) {
        uint32_t a, b;
        std::memcpy(&a, &r[8 * f], 4);
        std::memcpy(&b, &r[8 * f + 4], 4);
        if (unitRange) {
            a %= ZOVA_UNITY + 1;
            b %= ZOVA_UNITY + 1 - a;
        }
        job.weightA[f] = int32_t(a);
        job.weightB[f] = int32_t(b);
    }
}

// ---------------------------------------------------------------------------

using PathCase = std::tuple<Tone, Isa, uint32_t /*format*/>;

class TonePaths : public ::testing::TestWithParam<PathCase> {};

// Seeded random frames and tables of odd and even widths; the slice leaves
// lines at the top and bottom out and starts on an odd line. source[0] and
// the tables must be unchanged, and so must dest outside the slice.
TEST_P(TonePaths, MatchReferenceOnEveryWidth) {
    const auto [tone, isa, format] = GetParam();
    if (isa > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << zova::IsaName(isa);
    const uint32_t widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 31, 33, 721};
    for (uint32_t width : widths) {
        for (bool unitRange : {true, false}) {
            SCOPED_TRACE("width " + std::to_string(width) + (unitRange ? " unit" : " wide") +
                         " weights");
            ToneFrames frames(width, 6, format);
            frames.Randomise(width * 5 + 1);
            RandomWeights(frames.job, width + (unitRange ? 0 : 500), unitRange);
            const ToneInputs in = frames.Inputs();
            const Bytes dest0 = frames.dest.buffer.Snapshot();

            const RenderSlice slice = {&frames.job, 0, 0, 1, 5};
            RunTone(tone, slice, isa);

            ASSERT_EQ(ReferenceTone(tone, in, 1, 5, dest0), frames.dest.buffer.Snapshot());
            ASSERT_EQ(in.source, frames.source.buffer.Snapshot());
            for (int f = 0; f < 2; ++f) ASSERT_EQ(in.table[f], frames.table[f]->Snapshot());
        }
    }
}

std::string PathName(const ::testing::TestParamInfo<PathCase>& info) {
    const auto [tone, isa, format] = info.param;
    return std::string(ToneName(tone)) + "_" + zova::IsaName(isa) + "_" +
           (format == ZOVA_FORMAT_YU10 ? "YU10" : "BGRA");
}

std::vector<PathCase> PathCases() {
    std::vector<PathCase> cases;
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (Tone tone : kEveryTone) {
            for (Isa isa : kEveryIsa) cases.emplace_back(tone, isa, format);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllPaths, TonePaths, ::testing::ValuesIn(PathCases()), PathName);

// Duotone2's vector forms serve weights that fit in 16 signed bits and the
// scalar form the rest, chosen per field. Each pair of weights is tried on
// the even field with the next pair on the odd one, on lines of whole
// vectors plus a tail; white words whose entry is white give the largest
// sums of each sign.
TEST(ToneDuotone2Weights, EdgesOfTheVectorRangeMatchTheReference) {
    const int32_t weights[][2] = {
        {ZOVA_UNITY, ZOVA_UNITY}, {ZOVA_UNITY, 0}, {0, ZOVA_UNITY}, {1, ZOVA_UNITY - 1},
        {0, 0},                   {32767, 32767},  {-32768, -32768}, {-1, 32767},
        {32768, 0},               {0, -32769},     {65536 + 3, 5},   {INT32_MIN, INT32_MAX}};
    const size_t count = sizeof weights / sizeof weights[0];
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (Isa isa : AvailableIsas()) {
            for (size_t i = 0; i < count; ++i) {
                SCOPED_TRACE(std::string(zova::IsaName(isa)) + (format ? " YU10" : " BGRA") +
                             " weights " + std::to_string(i));
                ToneFrames frames(70, 4, format);
                frames.Randomise(uint32_t(100 + i));
                const uint32_t white = format == ZOVA_FORMAT_YU10 ? 255 : 2040;
                for (int f = 0; f < 2; ++f) {
                    frames.table[f]->words()[white] = 0xFFFFFFFFu;
                    frames.job.weightA[f] = weights[(i + f) % count][0];
                    frames.job.weightB[f] = weights[(i + f) % count][1];
                }
                uint32_t* dest = frames.dest.buffer.words();
                for (uint32_t x = 0; x < frames.dest.words * 4; x += 3) dest[x] = 0xFFFFFFFFu;
                const ToneInputs in = frames.Inputs();
                const Bytes dest0 = frames.dest.buffer.Snapshot();
                RunTone(Tone::Duotone2, WholeFrame(frames.job), isa);
                ASSERT_EQ(ReferenceTone(Tone::Duotone2, in, 0, 4, dest0),
                          frames.dest.buffer.Snapshot());
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Every colour on every instruction set: BW's grey, and the index of
// Duotone and of Duotone2 (weights 0 and 16384, so bytes 0..2 are the
// entry's), read from a table whose entry i holds i (a table of exactly 2041
// entries, so an index past 2040 would fault). The lines are a whole number
// of vectors: every colour goes through the SIMD forms, not their tails.

TEST(ToneEveryColour, BwGreyAndDuotoneIndex) {
    const uint32_t width = 65536;  // one line per red value: green, blue
    ToneFrames frames(width, 1, 0);
    uint32_t* identity = frames.table[0]->words();
    for (uint32_t i = 0; i < 2041; ++i) identity[i] = 0xA5000000u | i;
    frames.job.weightA[0] = 0;
    frames.job.weightB[0] = ZOVA_UNITY;
    uint32_t* source = frames.source.buffer.words();
    uint32_t* dest = frames.dest.buffer.words();
    const RenderSlice slice = WholeFrame(frames.job);
    for (uint32_t red = 0; red < 256; ++red) {
        for (uint32_t x = 0; x < width; ++x) source[x] = 0x3C000000u | red << 16 | x;
        for (Isa isa : AvailableIsas()) {
            for (uint32_t x = 0; x < width; ++x) dest[x] = x << 24;
            RunTone(Tone::BW, slice, isa);
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t grey = (299 * red + 587 * (x >> 8) + 114 * (x & 0xFF)) / 1000;
                if (dest[x] != ((x << 24) | grey * 0x010101u)) {
                    FAIL() << zova::IsaName(isa) << " red " << red << " green " << (x >> 8)
                           << " blue " << (x & 0xFF) << ": " << std::hex << dest[x];
                }
            }
            // Duotone takes the entry's alpha, Duotone2 keeps the pixel's.
            for (const auto& [tone, alpha] : {std::pair<Tone, uint32_t>{Tone::Duotone, 0xA5000000u},
                                              {Tone::Duotone2, 0x3C000000u}}) {
                std::memcpy(dest, source, width * 4);
                RunTone(tone, slice, isa);
                for (uint32_t x = 0; x < width; ++x) {
                    const uint32_t index = (299 * red + 587 * (x >> 8) + 114 * (x & 0xFF)) / 125;
                    if (dest[x] != (alpha | index)) {
                        FAIL() << ToneName(tone) << " on " << zova::IsaName(isa) << " red " << red
                               << " word " << x << ": " << std::hex << dest[x];
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The worked cases: one BGRA word, one table entry per index.

struct BgraCase {
    Tone tone;
    uint32_t pixel;  // source[0] for BW, dest for the Duotones
    int32_t a, b;    // Duotone2's weights
    uint32_t expected;
};

// Table entry i of these cases: alpha 0xA5, then the index in bytes 0 and
// 1 (low, high) and 0x77 in byte 2.
uint32_t IndexEntry(uint32_t i) { return 0xA5770000u | i; }

TEST(ToneWorkedCases, BgraGiveTheDocumentedWords) {
    const BgraCase cases[] = {
        // BW: the grey of white, red, green and blue; dest's alpha 0x3C kept.
        {Tone::BW, 0x00FFFFFF, 0, 0, 0x3CFFFFFF},
        {Tone::BW, 0xFFFF0000, 0, 0, 0x3C4C4C4C},  // 76
        {Tone::BW, 0xFF00FF00, 0, 0, 0x3C959595},  // 149
        {Tone::BW, 0xFF0000FF, 0, 0, 0x3C1D1D1D},  // 29
        // Duotone: the index of white, black, red, green, blue and grey 128,
        // the entry's alpha replacing the pixel's.
        {Tone::Duotone, 0x00FFFFFF, 0, 0, IndexEntry(2040)},
        {Tone::Duotone, 0x00000000, 0, 0, IndexEntry(0)},
        {Tone::Duotone, 0x3CFF0000, 0, 0, IndexEntry(609)},
        {Tone::Duotone, 0x3C00FF00, 0, 0, IndexEntry(1197)},
        {Tone::Duotone, 0x3C0000FF, 0, 0, IndexEntry(232)},
        {Tone::Duotone, 0x3C808080, 0, 0, IndexEntry(1024)},
        // Duotone2: the pixel alone, the entry alone (alpha kept), half of
        // each: grey 128 has index 1024 = 0x400, entry (0x00, 0x04, 0x77).
        {Tone::Duotone2, 0x3C808080, ZOVA_UNITY, 0, 0x3C808080},
        {Tone::Duotone2, 0x3C808080, 0, ZOVA_UNITY, 0x3C770400},
        {Tone::Duotone2, 0x3C808080, 8192, 8192, 0x3C7B4240},
        // No limit on the mix: 2 * 200 = 400 stores 144; -1 * 10 stores 246;
        // 0x40000 * 64 wraps to 0 in 32 bits.
        {Tone::Duotone2, 0x3CC8C8C8, 2 * ZOVA_UNITY, 0, 0x3C909090},
        {Tone::Duotone2, 0x3C0A0A0A, -ZOVA_UNITY, 0, 0x3CF6F6F6},
        {Tone::Duotone2, 0x3C404040, 0x4000000, 0, 0x3C000000},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const BgraCase& c = cases[i];
        for (Isa isa : AvailableIsas()) {
            SCOPED_TRACE("case " + std::to_string(i) + " on " + zova::IsaName(isa));
            ToneFrames frames(2, 1, 0);
            for (int f = 0; f < 2; ++f) {
                for (uint32_t e = 0; e < 2041; ++e) frames.table[f]->words()[e] = IndexEntry(e);
            }
            frames.job.weightA[0] = c.a;
            frames.job.weightB[0] = c.b;
            uint32_t* frame =
                c.tone == Tone::BW ? frames.source.buffer.words() : frames.dest.buffer.words();
            frame[0] = frame[1] = c.pixel;
            if (c.tone == Tone::BW)
                frames.dest.buffer.words()[0] = frames.dest.buffer.words()[1] = 0x3C123456;
            RunTone(c.tone, WholeFrame(frames.job), isa);
            EXPECT_EQ(c.expected, frames.dest.buffer.words()[0]) << std::hex << c.expected;
            EXPECT_EQ(c.expected, frames.dest.buffer.words()[1]) << std::hex << c.expected;
        }
    }
}

// YU10 words are (C0, Y0, C2, Y1). The table's entry i: chroma 0x10 + i % 7
// in byte 0 and 0xF0 - i % 5 in byte 2, luma i / 2 in byte 1 and 255 - i in
// byte 3.
uint32_t YuvEntry(uint32_t i) {
    return (0x10 + i % 7) | (i / 2) << 8 | (0xF0 - i % 5) << 16 | (255 - i) << 24;
}

TEST(ToneWorkedCases, YuvGiveTheDocumentedWords) {
    struct YuvCase {
        Tone tone;
        uint32_t word;
        int32_t a, b;
        uint32_t expected;
    };
    // Y0 = 100 (entry chroma 0x12, 0xF0; luma 50), Y1 = 23 (chroma 0x12, 0xED;
    // luma 232): the chroma means are 0x12 and 0xEE.
    const YuvCase cases[] = {
        {Tone::BW, 0x17996401, 0, 0, 0x17806480},
        {Tone::Duotone, 0x17996401, 0, 0, 0xE8EE3212},
        {Tone::Duotone2, 0x17996401, ZOVA_UNITY, 0, 0x17996401},
        {Tone::Duotone2, 0x17996401, 0, ZOVA_UNITY, 0xE8EE3212},
        // Half of each: (0x01 + 0x12) / 2 = 9, (100 + 50) / 2 = 75,
        // (0x99 + 0xEE) / 2 = 0xC3, (23 + 232) / 2 = 127.
        {Tone::Duotone2, 0x17996401, 8192, 8192, 0x7FC34B09},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const YuvCase& c = cases[i];
        for (Isa isa : AvailableIsas()) {
            SCOPED_TRACE("case " + std::to_string(i) + " on " + zova::IsaName(isa));
            ToneFrames frames(4, 1, ZOVA_FORMAT_YU10);
            for (uint32_t e = 0; e < 256; ++e) frames.table[0]->words()[e] = YuvEntry(e);
            frames.job.weightA[0] = c.a;
            frames.job.weightB[0] = c.b;
            uint32_t* frame =
                c.tone == Tone::BW ? frames.source.buffer.words() : frames.dest.buffer.words();
            frame[0] = frame[1] = c.word;
            RunTone(c.tone, WholeFrame(frames.job), isa);
            EXPECT_EQ(c.expected, frames.dest.buffer.words()[0]) << std::hex << c.expected;
            EXPECT_EQ(c.expected, frames.dest.buffer.words()[1]) << std::hex << c.expected;
        }
    }
}

// A table whose entries share one chroma pair (c0, c2) and map luma i to
// m(i) in bytes 1 and 3 turns (C0, Y0, C2, Y1) into (c0, m(Y0), c2, m(Y1)).
TEST(ToneWorkedCases, YuvDuotoneMapsEachLumaAndSetsTheTableChroma) {
    ToneFrames frames(64, 2, ZOVA_FORMAT_YU10);
    frames.Randomise(9);
    for (int f = 0; f < 2; ++f) {
        for (uint32_t i = 0; i < 256; ++i) {
            const uint32_t m = (i * 7 + 3) & 0xFF;
            frames.table[f]->words()[i] = 0x0Cu | m << 8 | 0xC2u << 16 | m << 24;
        }
    }
    const Bytes before = frames.dest.buffer.Snapshot();
    RunTone(Tone::Duotone, WholeFrame(frames.job), Isa::Scalar);
    for (size_t x = 0; x < 64; ++x) {
        const uint32_t in = WordAt(before, x), out = frames.dest.buffer.words()[x];
        const uint32_t y0 = (in >> 8) & 0xFF, y1 = in >> 24;
        EXPECT_EQ(0x0Cu | ((y0 * 7 + 3) & 0xFF) << 8 | 0xC2u << 16 | ((y1 * 7 + 3) & 0xFF) << 24,
                  out)
            << "word " << x;
    }
}

// ---------------------------------------------------------------------------
// What a caller may get wrong: the kernels keep to the frames and tables.

// Empty and inverted slices change nothing; slices that reach past the
// frame's last line (the frames end at a no-access page) stop at it.
TEST(ToneHostileInputs, SlicesKeepInsideTheFrame) {
    for (Tone tone : kEveryTone) {
        for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
            SCOPED_TRACE(std::string(ToneName(tone)) + (format ? " YU10" : " BGRA"));
            ToneFrames frames(9, 4, format);
            frames.Randomise(21);
            RandomWeights(frames.job, 4, true);
            const ToneInputs in = frames.Inputs();
            const Bytes dest0 = frames.dest.buffer.Snapshot();
            for (const auto& range : {std::pair<uint32_t, uint32_t>{2, 2},
                                      {3, 1},
                                      {4, 9},
                                      {0xFFFFFFF0u, 0xFFFFFFFFu}}) {
                RunTone(tone, {&frames.job, 0, 0, range.first, range.second}, zova::BestIsa());
                ASSERT_EQ(dest0, frames.dest.buffer.Snapshot())
                    << range.first << ".." << range.second;
            }
            RunTone(tone, {&frames.job, 0, 0, 1, 0xFFFFFFFFu}, zova::BestIsa());
            EXPECT_EQ(ReferenceTone(tone, in, 1, 4, dest0), frames.dest.buffer.Snapshot());
        }
    }
}

// A null table leaves the lines of its field as they were; a null dest (and
// for BW a null source[0]) is no work.
TEST(ToneHostileInputs, NullTablesAndFramesAreNoWork) {
    for (Tone tone : kEveryTone) {
        SCOPED_TRACE(ToneName(tone));
        ToneFrames frames(5, 4, 0);
        frames.Randomise(33);
        RandomWeights(frames.job, 8, true);
        frames.job.table[1] = nullptr;
        const ToneInputs in = frames.Inputs();
        const Bytes dest0 = frames.dest.buffer.Snapshot();
        RunTone(tone, WholeFrame(frames.job), zova::BestIsa());
        EXPECT_EQ(ReferenceTone(tone, in, 0, 4, dest0), frames.dest.buffer.Snapshot());

        frames.dest.buffer.Load(dest0);
        RenderJob noDest = frames.job;
        noDest.dest = nullptr;
        RunTone(tone, WholeFrame(noDest), zova::BestIsa());
        RenderJob noSource = frames.job;
        noSource.source[0] = nullptr;
        if (tone == Tone::BW) RunTone(tone, WholeFrame(noSource), zova::BestIsa());
        EXPECT_EQ(dest0, frames.dest.buffer.Snapshot());
    }
}

// ---------------------------------------------------------------------------
// Through the band renderer and the exports: the band split must not show.

TEST(ToneThroughRender, AnyWorkerCountGivesTheSameFrame) {
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (Tone tone : kEveryTone) {
            const zova::KernelInfo* kernel = zova::FindKernel(ToneName(tone));
            ASSERT_NE(nullptr, kernel);
            for (uint32_t workers : {1u, 2u, 3u, 7u, 32u}) {
                SCOPED_TRACE(std::string(ToneName(tone)) + " workers " + std::to_string(workers));
                ToneFrames frames(37, 11, format);
                frames.Randomise(40 + workers);
                RandomWeights(frames.job, workers, true);
                const uint32_t margin = workers < 11 ? 1 : 0;
                frames.job.marginY = margin;
                const ToneInputs in = frames.Inputs();
                const Bytes dest0 = frames.dest.buffer.Snapshot();
                const Bytes expected = ReferenceTone(tone, in, margin, 11 - margin, dest0);
                ASSERT_EQ(0u, zova::RenderOnWorkers(&frames.job, kernel->run,
                                                    {Arithmetic::Plain, zova::BestIsa()}, workers));
                EXPECT_EQ(expected, frames.dest.buffer.Snapshot());

                frames.dest.buffer.Load(dest0);
                ASSERT_EQ(0u, zova::RenderOnWorkers(&frames.job, kernel->exported, workers));
                EXPECT_EQ(expected, frames.dest.buffer.Snapshot()) << "through the export";
            }
        }
    }
}

}  // namespace
