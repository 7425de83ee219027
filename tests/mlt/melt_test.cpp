// The module inside melt, loaded from the build's own MLT folders
// (MLT_REPOSITORY and MLT_DATA, so nothing is installed): melt lists the six
// transitions with their metadata, and joins two pictures with -mix through
// each, in 4:2:2 (the consumer's default) and in RGBA, rendered by a
// consumer that writes raw frames with no lossy step; every frame of the mix
// is compared byte for byte with the module's reference at the progress it
// should have, for a progress left unset, keyframes, a constant on several
// slices, and other Smoothings.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "melt_run.h"
#include "module_cases.h"
#include "module_reference.h"
#include "worked_tenths.h"
#include "worked_weights.h"

namespace {

using zova::Crossfade;
using zova_test::ModuleMix;
using zova_test::TenthWeights;
using zova_test::TransitionCase;
using zova_test::kTransitions;
namespace fs = std::filesystem;

// The mix has 11 frames, so frame i of it lies at i / 10 of the transition.
constexpr int kMix = 11;

// The weights at frame i of the mix, when the case knows them.
using WeightsAt = std::optional<TenthWeights> (*)(const TransitionCase&, int);

using zova_test::Tenth;

// Field 0 of the worked weights at position i of 10, for a Smoothing.
template <int kSmoothing>
std::optional<TenthWeights> WorkedAt(const TransitionCase& t, int i) {
    if (t.throughColour) {
        for (const auto& w : zova_test::kThroughColourWeights) {
            if (w.smoothing == kSmoothing && w.position == i) {
                return TenthWeights{w.weightA[0], w.weightB[0], w.weightColour[0]};
            }
        }
    } else {
        for (const auto& w : zova_test::kCrossfadeWeights) {
            if (w.smoothing == kSmoothing && w.position == i) {
                return TenthWeights{w.weightA[0], w.weightB[0], 0};
            }
        }
    }
    return std::nullopt;
}

struct ProgressCase {
    const char* name;
    const char* options;  // melt's properties of the transition
    WeightsAt weights;
};

const ProgressCase kProgressCases[] = {
    // No progress: the transition's own position, 0 at its in point, 1 at
    // its out point.
    {"progress unset", "", [](const TransitionCase& t, int i) -> std::optional<TenthWeights> {
         return Tenth(t, i);
     }},
    // Kdenlive's Reverse: the transition's own position turned round.
    {"reverse", "reverse=1",
     [](const TransitionCase& t, int i) -> std::optional<TenthWeights> { return Tenth(t, 10 - i); }},
    {"progress keyframed 1 to 0", "progress=\"0=1;10=0\"",
     [](const TransitionCase& t, int i) -> std::optional<TenthWeights> { return Tenth(t, 10 - i); }},
    {"progress keyframed with -1", "progress=\"0=0;5=0.3;-1=1\"",
     [](const TransitionCase& t, int i) -> std::optional<TenthWeights> {
         // 0 to 0.3 over frames 0 to 5 (0.06 a frame): only 0 and 5 land
         // on tenths; then 0.3 to 1 over frames 5 to 10, 0.14 a frame.
         if (i == 0) return Tenth(t, 0);
         if (i == 5) return Tenth(t, 3);
         if (i == 10) return Tenth(t, 10);
         return std::nullopt;
     }},
    {"progress 0.3 on 4 slices", "progress=0.3 threads=4",
     [](const TransitionCase& t, int) -> std::optional<TenthWeights> { return Tenth(t, 3); }},
    {"smoothing 0", "smoothing=0", WorkedAt<0>},
    {"smoothing 1 on 3 slices", "smoothing=1 threads=3", WorkedAt<100>},
};

class MeltTest : public zova_test::MeltFolder {
protected:
    void ExpectMix(const zova_test::RawFormat& format, const TransitionCase& t,
                   const ProgressCase& p);
};

void MeltTest::ExpectMix(const zova_test::RawFormat& format, const TransitionCase& t,
                         const ProgressCase& p) {
    std::string options = p.options;
    if (std::strcmp(t.id, "zova.color_zerivodur") == 0) options += " colour=#cc6633";
    const std::string what = std::string(t.id) + " in " + format.name + ", " + p.name;
    const auto frames = MixFrames(format, t.id, kMix, options);
    ASSERT_FALSE(frames.empty()) << what;
    const std::vector<uint8_t>& a = frames.front();
    const std::vector<uint8_t>& b = frames.back();
    const size_t mixStart = frames.size() - kMix - kAfter;
    int checked = 0;
    for (int i = 0; i < kMix; ++i) {
        const std::optional<TenthWeights> w = p.weights(t, i);
        if (!w) continue;
        const ModuleMix m = {t.kind, w->a, w->b, w->c, format.rgba ? t.colourRgba : t.colour422};
        const auto expected = zova_test::ModuleReference(m, format.rgba, a, b);
        const auto& actual = frames[mixStart + size_t(i)];
        EXPECT_TRUE(expected == actual)
            << what << ", frame " << i << " of the mix: " << FirstDifference(format, expected, actual);
        ++checked;
    }
    EXPECT_GE(checked, 3) << what;
}

TEST_F(MeltTest, ListsTheSixTransitionsWithTheirMetadata) {
    const std::string listed = Query("transitions");
    for (const TransitionCase& t : kTransitions) {
        EXPECT_NE(std::string::npos, listed.find(std::string("- ") + t.id + "\n")) << t.id;
        const std::string metadata = Query(std::string("transition=") + t.id);
        EXPECT_NE(std::string::npos, metadata.find(std::string("identifier: ") + t.id)) << metadata;
        for (const char* parameter : {"progress", "smoothing", "threads"}) {
            EXPECT_NE(std::string::npos, metadata.find(std::string("identifier: ") + parameter))
                << t.id << " has no " << parameter << ":\n" << metadata;
        }
        EXPECT_EQ(t.kind == Crossfade::Colour && std::strcmp(t.id, "zova.color_zerivodur") == 0,
                  metadata.find("identifier: colour") != std::string::npos)
            << t.id;
    }
}

// The pictures come back unchanged before and after the mix, in both
// layouts: what the consumer writes is what the transition saw.
TEST_F(MeltTest, PicturesOutsideTheMixComeBackUnchanged) {
    for (const zova_test::RawFormat* format : {&zova_test::kYuv422, &zova_test::kRgba}) {
        const auto frames = MixFrames(*format, "zova.zerivodur", kMix, "");
        ASSERT_FALSE(frames.empty());
        for (size_t i = 0; i < frames.size(); ++i) {
            if (i < kBefore) EXPECT_TRUE(frames[i] == frames.front()) << format->name << " " << i;
            if (i >= frames.size() - kAfter) EXPECT_TRUE(frames[i] == frames.back()) << format->name << " " << i;
        }
        if (format->rgba) {
            EXPECT_TRUE(frames.front() == Picture(*format, 0)) << "the first picture's RGBA";
            EXPECT_TRUE(frames.back() == Picture(*format, 1)) << "the second picture's RGBA";
        }
    }
}

class MeltMixTest : public MeltTest, public ::testing::WithParamInterface<int> {};

TEST_P(MeltMixTest, EveryTransitionMixesAsTheReference) {
    const ProgressCase& p = kProgressCases[GetParam()];
    for (const TransitionCase& t : kTransitions) {
        if (t.yuv422) ExpectMix(zova_test::kYuv422, t, p);
        ExpectMix(zova_test::kRgba, t, p);
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, MeltMixTest,
                         ::testing::Range(0, int(std::size(kProgressCases))));

}  // namespace
