// The Transform kernel against a per-word reference on random maps (with
// entries that point outside the frames among them), on frames and maps
// guarded before and after; the worked values; through the band renderer.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "frames.h"
#include "isas.h"
#include "render.h"
#include "transform/family.h"

namespace {

using zova::Arithmetic;
using zova::Isa;
using namespace zova_test;

// The slots that hold a frame; every other slot is null.
const uint32_t kFilledSlots[] = {0, 3, 15};

// Frames in slots 0, 3 and 15, dest, and a map of one entry per word, all
// guarded on the same side.
struct TransformFrames {
    TransformFrames(uint32_t width, uint32_t height, uint32_t format, Guard guard = Guard::After)
        : dest(width, height, format, guard),
          words(dest.words),
          map(size_t(words) * height * sizeof(MapEntry), guard),
          job(MakeJob(width, height, format)) {
        for (uint32_t slot : kFilledSlots) {
            sources[slot] = std::make_unique<TestFrame>(width, height, format, guard);
            job.source[slot] = sources[slot]->buffer.bytes();
        }
        job.dest = dest.buffer.bytes();
        job.map = reinterpret_cast<const MapEntry*>(map.bytes());
    }
    void RandomFrames(uint32_t seed) {
        for (uint32_t slot : kFilledSlots) {
            sources[slot]->buffer.Load(RandomBytes(sources[slot]->buffer.size(), seed + slot));
        }
        dest.buffer.Load(RandomBytes(dest.buffer.size(), seed + 100));
    }
    void LoadMap(const std::vector<MapEntry>& entries) {
        std::vector<uint8_t> bytes(map.size());
        if (!bytes.empty()) std::memcpy(bytes.data(), entries.data(), bytes.size());
        map.Load(bytes);
    }
    std::vector<std::vector<uint8_t>> SourceSnapshots() const {
        std::vector<std::vector<uint8_t>> out(16);
        for (uint32_t slot : kFilledSlots) out[slot] = sources[slot]->buffer.Snapshot();
        return out;
    }

    std::unique_ptr<TestFrame> sources[16];
    TestFrame dest;
    uint32_t words;
    GuardedBuffer map;
    RenderJob job;
};

MapEntry Entry(uint8_t alpha, uint8_t sourceIndex, uint8_t tapCount,
               std::vector<std::pair<int32_t, uint16_t>> taps) {
    MapEntry e;
    std::memset(&e, 0, sizeof e);
    e.alpha = alpha;
    e.reserved1 = 0xA5;
    e.sourceIndex = sourceIndex;
    e.tapCount = tapCount;
    for (size_t t = 0; t < taps.size() && t < 4; ++t) {
        e.taps[t].wordIndex = taps[t].first;
        e.taps[t].weight = taps[t].second;
    }
    return e;
}

// Random entries over frames of frameWords words: most valid, half of them
// with weights below 32768 and half with any weights; unused taps hold
// valid taps too, so that reading one shows. About one in eight names a
// null or missing slot, a tapCount above 4 or a word outside the frame.
std::vector<MapEntry> RandomMap(size_t count, uint32_t frameWords, uint32_t seed) {
    const auto r = RandomBytes(count * 32, seed);
    std::vector<MapEntry> map(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* b = &r[i * 32];
        MapEntry& e = map[i];
        std::memcpy(&e, b, sizeof e);
        e.alpha = b[0] < 64 ? 255 : b[0];
        e.sourceIndex = uint8_t(kFilledSlots[b[2] % 3]);
        e.tapCount = b[3] % 5;
        for (int t = 0; t < 4; ++t) {
            uint32_t index;
            std::memcpy(&index, &b[4 + 6 * t], 4);
            e.taps[t].wordIndex = int32_t(index % frameWords);
            if (b[1] & 1) e.taps[t].weight &= 0x7FFF;
        }
        switch (b[28] % 64) {
            case 0: e.sourceIndex = 7; break;            // a null slot
            case 1: e.sourceIndex = uint8_t(16 + b[29] % 240); break;
            case 2: e.tapCount = uint8_t(5 + b[29] % 251); break;
            case 3: e.taps[b[29] % 4].wordIndex = -1 - int32_t(b[30]); break;
            case 4: e.taps[b[29] % 4].wordIndex = int32_t(frameWords + b[30]); break;
            case 5: e.taps[b[29] % 4].wordIndex = INT_MIN; break;
            case 6: e.taps[b[29] % 4].wordIndex = INT_MAX; break;
            case 7: e.tapCount = 0; break;
        }
    }
    return map;
}

// One word as Transform must write it, from the formulas on 64-bit sums
// reduced to 32 bits; a tap of a missing frame or outside it adds nothing.
uint32_t ReferenceWord(uint32_t old, const MapEntry& e,
                       const std::vector<std::vector<uint8_t>>& sources, uint64_t frameWords) {
    const unsigned taps = e.tapCount > 4 ? 4 : e.tapCount;
    if (taps == 0) return (old & 0x00FFFFFF) | uint32_t(e.alpha) << 24;
    const std::vector<uint8_t>* frame =
        e.sourceIndex < 16 && !sources[e.sourceIndex].empty() ? &sources[e.sourceIndex] : nullptr;
    uint64_t sum[4] = {0, 0, 0, 0};
    for (unsigned t = 0; t < taps; ++t) {
        const int64_t index = e.taps[t].wordIndex;
        if (frame == nullptr || index < 0 || uint64_t(index) >= frameWords) continue;
        for (int k = 0; k < 4; ++k) sum[k] += uint64_t(e.taps[t].weight) * (*frame)[index * 4 + k];
    }
    for (uint64_t& s : sum) s &= 0xFFFFFFFFu;
    const uint64_t alpha = e.alpha == 255 ? sum[3] >> 14 : ((sum[3] * e.alpha) & 0xFFFFFFFFu) >> 22;
    return uint32_t((sum[0] >> 14) & 0xFF) | uint32_t((sum[1] >> 14) & 0xFF) << 8 |
           uint32_t((sum[2] >> 14) & 0xFF) << 16 | uint32_t(alpha & 0xFF) << 24;
}

// dest as Transform must leave it: the lines of the slice inside the frame
// computed, every other line as it was.
std::vector<uint8_t> ReferenceTransform(const RenderJob& job, uint32_t firstRow, uint32_t rowEnd,
                                        const std::vector<MapEntry>& map,
                                        const std::vector<std::vector<uint8_t>>& sources,
                                        std::vector<uint8_t> dest) {
    const uint64_t n = WordsPerLine(job.width, job.format);
    for (uint64_t y = firstRow; y < rowEnd && y < job.height; ++y) {
        for (uint64_t x = 0; x < n; ++x) {
            uint32_t word;
            std::memcpy(&word, &dest[(y * n + x) * 4], 4);
            word = ReferenceWord(word, map[y * n + x], sources, n * job.height);
            std::memcpy(&dest[(y * n + x) * 4], &word, 4);
        }
    }
    return dest;
}

// ---------------------------------------------------------------------------

using TransformCase = std::tuple<Isa, uint32_t /*format*/, Guard>;

class TransformPaths : public ::testing::TestWithParam<TransformCase> {};

// Seeded random maps and frames of odd and even widths; the slice leaves a
// line at the top and at the bottom out; sources and map must be unchanged.
TEST_P(TransformPaths, MatchReferenceOnEveryWidth) {
    const auto [isa, format, guard] = GetParam();
    if (isa > zova::BestIsa()) GTEST_SKIP() << "this processor lacks " << zova::IsaName(isa);
    const uint32_t widths[] = {1, 2, 3, 4, 5, 8, 9, 16, 17, 33, 721};
    const uint32_t height = 5;
    for (uint32_t width : widths) {
        SCOPED_TRACE("width " + std::to_string(width));
        TransformFrames f(width, height, format, guard);
        if (f.words == 0) continue;
        f.RandomFrames(width);
        const auto map = RandomMap(size_t(f.words) * height, f.words * height, width + 7);
        f.LoadMap(map);
        const auto sources = f.SourceSnapshots();
        const auto dest = f.dest.buffer.Snapshot(), mapBytes = f.map.Snapshot();

        const RenderSlice slice = {&f.job, 0, 0, 1, height - 1};
        zova::RunTransform(&slice, {Arithmetic::Plain, isa});

        ASSERT_EQ(ReferenceTransform(f.job, 1, height - 1, map, sources, dest),
                  f.dest.buffer.Snapshot());
        ASSERT_EQ(sources, f.SourceSnapshots());
        ASSERT_EQ(mapBytes, f.map.Snapshot());
    }
}

std::string TransformName(const ::testing::TestParamInfo<TransformCase>& info) {
    const auto [isa, format, guard] = info.param;
    return std::string(zova::IsaName(isa)) + (format == ZOVA_FORMAT_YU10 ? "_YU10" : "_BGRA") +
           (guard == Guard::Before ? "_GuardBefore" : "_GuardAfter");
}

INSTANTIATE_TEST_SUITE_P(AllForms, TransformPaths,
                         ::testing::Combine(::testing::ValuesIn(kEveryIsa),
                                            ::testing::Values(0u, ZOVA_FORMAT_YU10),
                                            ::testing::Values(Guard::After, Guard::Before)),
                         TransformName);

// ---------------------------------------------------------------------------
// Worked values: the entry of the last word of a one-line frame of four
// words (the last entry of the map), over these words of source[0]:
const uint32_t kWords[4] = {
    0xFFC86432,  // 50, 100, 200, alpha 255
    0x80000A14,  // 20, 10, 0, alpha 128
    0xFF0180FF,  // 255, 128, 1, alpha 255
    0x00000000,
};
// and the word 0x01020304 at word 0 of source[3]. dest starts as 0x11223344.

struct WorkedTransform {
    const char* what;
    MapEntry entry;
    uint32_t expected;
};

TEST(TransformWorkedValues, GiveTheDocumentedWords) {
    const WorkedTransform cases[] = {
        {"one tap of unity copies the word", Entry(255, 0, 1, {{0, 16384}}), 0xFFC86432},
        {"wordIndex counts from the frame's first word", Entry(255, 0, 1, {{2, 16384}}),
         0xFF0180FF},
        {"two taps of 8192: the truncated mean", Entry(255, 0, 2, {{0, 8192}, {1, 8192}}),
         0xBF643723},
        {"alpha 128 of a source alpha 255 gives 127", Entry(128, 0, 1, {{0, 16384}}), 0x7FC86432},
        {"alpha 254 scales by 254 / 256", Entry(254, 0, 1, {{0, 16384}}), 0xFDC86432},
        {"alpha 0", Entry(0, 0, 1, {{0, 16384}}), 0x00C86432},
        {"tapCount 0 writes only byte 3", Entry(0x5A, 0, 0, {{0, 16384}}), 0x5A223344},
        {"weights above unity keep the low 8 bits", Entry(255, 0, 2, {{0, 16384}, {0, 16384}}),
         0xFE90C864},
        // sum = 4 * 65535 * byte; sum_3 * 200 wraps at 32 bits.
        {"largest weights, alpha product wrapping",
         Entry(200, 0, 4, {{2, 65535}, {2, 65535}, {2, 65535}, {2, 65535}}), 0x730FFFEF},
        {"weight 32767", Entry(255, 0, 1, {{0, 32767}}), 0xFD8FC763},
        {"weight 32768", Entry(255, 0, 1, {{0, 32768}}), 0xFE90C864},
        {"a tap of weight 0 adds nothing", Entry(255, 0, 2, {{0, 16384}, {1, 0}}), 0xFFC86432},
        {"any slot of source", Entry(255, 3, 1, {{0, 16384}}), 0x01020304},
        // Entries that point outside the frames: such a tap adds nothing.
        {"a null slot", Entry(255, 2, 1, {{0, 16384}}), 0x00000000},
        {"slot 16, past the array", Entry(255, 16, 1, {{0, 16384}}), 0x00000000},
        {"slot 255", Entry(255, 255, 2, {{0, 16384}, {1, 16384}}), 0x00000000},
        {"tapCount 5 uses the four taps",
         Entry(255, 0, 5, {{0, 4096}, {0, 4096}, {0, 4096}, {0, 4096}}), 0xFFC86432},
        {"tapCount 255 uses the four taps",
         Entry(255, 0, 255, {{0, 4096}, {0, 4096}, {0, 4096}, {0, 4096}}), 0xFFC86432},
        {"wordIndex -1", Entry(255, 0, 2, {{-1, 16384}, {1, 16384}}), 0x80000A14},
        {"wordIndex INT_MIN", Entry(255, 0, 2, {{INT_MIN, 16384}, {1, 16384}}), 0x80000A14},
        {"wordIndex one past the frame", Entry(255, 0, 2, {{1, 16384}, {4, 16384}}), 0x80000A14},
        {"wordIndex INT_MAX", Entry(255, 0, 2, {{1, 16384}, {INT_MAX, 16384}}), 0x80000A14},
        {"every tap outside, alpha 128", Entry(128, 0, 1, {{4, 16384}}), 0x00000000},
    };
    for (Guard guard : {Guard::After, Guard::Before}) {
        for (Isa isa : AvailableIsas()) {
            for (const WorkedTransform& c : cases) {
                SCOPED_TRACE(std::string(c.what) + " on " + zova::IsaName(isa) +
                             (guard == Guard::Before ? ", guarded before" : ", guarded after"));
                TransformFrames f(4, 1, 0, guard);
                std::memcpy(f.sources[0]->buffer.bytes(), kWords, sizeof kWords);
                f.sources[3]->buffer.words()[0] = 0x01020304;
                for (uint32_t x = 0; x < 4; ++x) f.dest.buffer.words()[x] = 0x11223344;
                f.LoadMap({Entry(0, 0, 0, {}), Entry(0, 0, 0, {}), Entry(0, 0, 0, {}), c.entry});
                const RenderSlice slice = {&f.job, 0, 0, 0, 1};
                zova::RunTransform(&slice, {Arithmetic::Plain, isa});
                EXPECT_EQ(c.expected, f.dest.buffer.words()[3]);
            }
        }
    }
}

// A 4-word frame read whole: every word copied from where its tap says,
// here the frame turned around.
TEST(TransformWorkedValues, IdentityAndMirrorMaps) {
    TransformFrames f(4, 2, 0);
    f.RandomFrames(3);
    std::vector<MapEntry> map;
    for (int32_t i = 0; i < 8; ++i) map.push_back(Entry(255, 15, 1, {{7 - i, 16384}}));
    f.LoadMap(map);
    const RenderSlice slice = {&f.job, 0, 0, 0, 2};
    zova::RunTransform(&slice, {Arithmetic::Plain, zova::BestIsa()});
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.sources[15]->buffer.words()[7 - i], f.dest.buffer.words()[i]) << "word " << i;
    }
}

// ---------------------------------------------------------------------------
// Jobs and slices that would reach outside the frames or the map.

TEST(TransformBounds, LinesPastTheFrameAreNotWrittenNorTheirEntriesRead) {
    for (Guard guard : {Guard::After, Guard::Before}) {
        TransformFrames f(6, 3, 0, guard);
        f.RandomFrames(5);
        const auto map = RandomMap(18, 18, 5);
        f.LoadMap(map);
        const auto dest = f.dest.buffer.Snapshot();
        const auto sources = f.SourceSnapshots();
        const RenderSlice slices[] = {{&f.job, 0, 0, 1, 100}, {&f.job, 0, 0, 3, 0xFFFFFFFF},
                                      {&f.job, 0, 0, 2, 1}};
        for (const RenderSlice& slice : slices) {
            f.dest.buffer.Load(dest);
            zova::RunTransform(&slice, {Arithmetic::Plain, zova::BestIsa()});
            EXPECT_EQ(ReferenceTransform(f.job, slice.firstRow, slice.rowEnd, map, sources, dest),
                      f.dest.buffer.Snapshot())
                << "lines [" << slice.firstRow << ", " << slice.rowEnd << ")";
        }
    }
}

TEST(TransformBounds, MissingMapOrDestChangesNothing) {
    TransformFrames f(8, 2, 0);
    f.RandomFrames(11);
    f.LoadMap(RandomMap(16, 16, 11));
    const auto dest = f.dest.buffer.Snapshot();
    RenderJob noMap = f.job;
    noMap.map = nullptr;
    RenderJob noDest = f.job;
    noDest.dest = nullptr;
    for (const RenderJob* job : {&noMap, &noDest}) {
        const RenderSlice slice = {job, 0, 0, 0, 2};
        zova::RunTransform(&slice, {Arithmetic::Plain, zova::BestIsa()});
    }
    EXPECT_EQ(dest, f.dest.buffer.Snapshot());
}

// ---------------------------------------------------------------------------
// Through the band renderer, with the export itself as every worker's
// kernel: the band split must not show in the output.

TEST(TransformThroughRender, AnyWorkerCountGivesTheSameFrame) {
    for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
        for (uint32_t workers : {1u, 2u, 3u, 7u, 32u}) {
            SCOPED_TRACE(std::string(format == ZOVA_FORMAT_YU10 ? "YU10" : "BGRA") + " workers " +
                         std::to_string(workers));
            const uint32_t height = 11;
            TransformFrames f(37, height, format);
            f.RandomFrames(workers);
            const auto map = RandomMap(size_t(f.words) * height, f.words * height, workers);
            f.LoadMap(map);
            // More workers than lines: with a margin the inner cuts would
            // reach into it, so that case runs without one.
            const uint32_t margin = workers < height ? 1 : 0;
            f.job.marginY = margin;
            const auto sources = f.SourceSnapshots();
            const auto dest = f.dest.buffer.Snapshot();
            ASSERT_EQ(0u, zova::RenderOnWorkers(&f.job, Transform, workers));
            EXPECT_EQ(ReferenceTransform(f.job, margin, height - margin, map, sources, dest),
                      f.dest.buffer.Snapshot());
        }
    }
}

}  // namespace
