// The forms of the 16-bit and float lines (editor/deep_lines.h) on every
// instruction set this processor has, against the rule written apart
// (tests/ofx/deep_reference.h) and against each other: every count of
// pixels up to a few vectors (so each vector body meets its scalar tail),
// RGBA and RGB, the three kinds of lane, out apart and as an input.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "deep_lines.h"
#include "deep_reference.h"
#include "isa.h"

namespace {

using zova_editor::DeepWeights;

struct Form {
    const char* name;
    void (*floats)(const DeepWeights&, const float*, const float*, float*, uint32_t, uint32_t);
    void (*shorts)(const DeepWeights&, const uint16_t*, const uint16_t*, uint16_t*, uint32_t, uint32_t);
    zova::Isa needs;
};
const Form kForms[] = {
    {"scalar", zova_editor::scalar::MixFloatLine, zova_editor::scalar::MixShortLine, zova::Isa::Scalar},
    {"sse2", zova_editor::sse2::MixFloatLine, zova_editor::sse2::MixShortLine, zova::Isa::Sse2},
    {"avx2", zova_editor::avx2::MixFloatLine, zova_editor::avx2::MixShortLine, zova::Isa::Avx2},
    {"avx512", zova_editor::avx512::MixFloatLine, zova_editor::avx512::MixShortLine, zova::Isa::Avx512},
};

struct Kind {
    zova::Crossfade crossfade;
    zova_test::EditorWeights w;
};
const Kind kKinds[] = {
    {zova::Crossfade::Zerivodur, {11323, 5061, 0}},  {zova::Crossfade::Colour, {1056, 0, 15328}},
    {zova::Crossfade::Colour, {0, 5061, 11323}},     {zova::Crossfade::Difference, {2623, 13761, 0}},
    {zova::Crossfade::Maximum, {8192, 8192, 0}},     {zova::Crossfade::Maximum, {16384, 0, 0}},
};

// Red 200, green 100, blue 50 in the plug-ins' byte order.
RenderJob FrameOf(const Kind& k) {
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.weightA[0] = job.weightA[1] = k.w.a;
    job.weightB[0] = job.weightB[1] = k.w.b;
    job.weightColour[0] = job.weightColour[1] = k.w.c;
    job.colour[0] = job.colour[1] = 0xFF3264C8u;
    return job;
}

// Bit for bit (NaN and the sign of zero included).
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

double ColourOf(uint32_t k, double unit) {
    const int bytes[4] = {200, 100, 50, 255};
    return k == 3 ? unit : bytes[k] / 255.0 * unit;
}

TEST(EditorDeepForms, FloatLinesGiveTheRuleAndAgreeBitForBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> hdr(-2.0f, 8.0f);
    for (const Kind& kind : kKinds) {
        const DeepWeights w = zova_editor::DeepWeightsOf(FrameOf(kind), kind.crossfade, 0, 1.0f);
        for (uint32_t channels : {4u, 3u}) {
            for (uint32_t n = 0; n <= 53; ++n) {
                std::vector<float> a(n * channels), b(n * channels);
                for (float& v : a) v = hdr(random);
                for (float& v : b) v = hdr(random);
                std::vector<float> first;
                for (const Form& form : kForms) {
                    if (zova::BestIsa() < form.needs) continue;
                    std::vector<float> out(n * channels, -1.0f), inPlace = a;
                    form.floats(w, a.data(), b.data(), out.data(), n, channels);
                    form.floats(w, inPlace.data(), b.data(), inPlace.data(), n, channels);
                    for (size_t i = 0; i < out.size(); ++i) {
                        const uint32_t k = uint32_t(i % channels);
                        const auto e = zova_test::DeepRule(kind.crossfade, kind.w, a[i], b[i],
                                                           ColourOf(k, 1.0), channels == 4 && k == 3);
                        ASSERT_TRUE(zova_test::FloatWithinTolerance(out[i], e))
                            << form.name << " lane " << i << " of " << n << "x" << channels << ": " << out[i]
                            << " against " << e.value;
                    }
                    EXPECT_TRUE(SameBits(out, inPlace)) << form.name << ": out as its first input";
                    if (first.empty()) first = out;
                    EXPECT_TRUE(SameBits(first, out)) << form.name << " differs from the scalar form at " << n << "x" << channels;
                }
            }
        }
    }
}

TEST(EditorDeepForms, ShortLinesGiveTheRuleAndAgree) {
    std::mt19937 random(8);
    for (const Kind& kind : kKinds) {
        const DeepWeights w = zova_editor::DeepWeightsOf(FrameOf(kind), kind.crossfade, 0, 65535.0f);
        for (uint32_t channels : {4u, 3u}) {
            for (uint32_t n = 0; n <= 53; ++n) {
                std::vector<uint16_t> a(n * channels), b(n * channels);
                for (uint16_t& v : a) v = uint16_t(random());
                for (uint16_t& v : b) v = uint16_t(random());
                if (n > 0) a[0] = b[0] = 65535;  // the top of the range stays in it
                std::vector<uint16_t> first;
                for (const Form& form : kForms) {
                    if (zova::BestIsa() < form.needs) continue;
                    std::vector<uint16_t> out(n * channels, 1);
                    form.shorts(w, a.data(), b.data(), out.data(), n, channels);
                    for (size_t i = 0; i < out.size(); ++i) {
                        const uint32_t k = uint32_t(i % channels);
                        const auto e = zova_test::DeepRule(kind.crossfade, kind.w, a[i], b[i],
                                                           ColourOf(k, 65535.0), channels == 4 && k == 3);
                        ASSERT_TRUE(zova_test::ShortWithinOneStep(out[i], e))
                            << form.name << " lane " << i << ": " << out[i] << " against " << e.value;
                    }
                    if (first.empty()) first = out;
                    EXPECT_EQ(first, out) << form.name << " differs from the scalar form";
                }
            }
        }
    }
}

}  // namespace
