// The forms of MergeAlpha (editor/alpha_lines.h) on every instruction set
// this processor has, against the editors' alpha rule written apart
// (editor_reference.h): every count of pixels up to a few vectors, so each
// vector body meets its scalar tail; weights the transitions give, and
// others, for which the vector forms must fall back to the exact rule; out
// as a separate run and as each of its inputs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "alpha_lines.h"
#include "editor_reference.h"
#include "isa.h"

namespace {

using zova_editor::AlphaWeights;

using MergeForm = void (*)(uint32_t*, const uint32_t*, const uint32_t*, const uint32_t*, uint32_t,
                           const AlphaWeights&);

struct Form {
    const char* name;
    MergeForm merge;
    zova::Isa needs;
};
const Form kForms[] = {{"scalar", zova_editor::scalar::MergeAlpha, zova::Isa::Scalar},
                       {"sse2", zova_editor::sse2::MergeAlpha, zova::Isa::Sse2},
                       {"avx2", zova_editor::avx2::MergeAlpha, zova::Isa::Avx2}};

std::vector<uint32_t> Noise(size_t n, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> words(n);
    for (uint32_t& w : words) w = random();
    return words;
}

TEST(Frei0rAlphaForms, GiveTheRuleOnEveryCountAndWeight) {
    const AlphaWeights weights[] = {
        {16384, 0, 0}, {0, 16384, 0}, {8192, 8192, 0}, {11323, 5061, 0}, {0, 0, 16384},
        {1056, 0, 15328}, {0, 16383, 1},
        // Beyond the transitions' weights: negative, above 16384, summing past it.
        {-300, 16684, 0}, {20000, 0, 0}, {16384, 16384, 16384}, {-16384, -1, 0},
    };
    for (const Form& form : kForms) {
        if (zova::BestIsa() < form.needs) continue;
        for (const AlphaWeights& w : weights) {
            const zova_test::EditorWeights ew = {w.a, w.b, w.c};
            for (uint32_t n = 0; n <= 37; ++n) {
                const auto a = Noise(n, 1 + n), b = Noise(n, 100 + n), rgb = Noise(n, 200 + n);
                std::vector<uint32_t> expected(n);
                for (uint32_t x = 0; x < n; ++x) {
                    expected[x] = (rgb[x] & 0x00FFFFFFu) |
                                  uint32_t(zova_test::EditorAlpha(zova::Crossfade::Colour, ew,
                                                                  int(a[x] >> 24), int(b[x] >> 24)))
                                      << 24;
                }
                std::vector<uint32_t> out(n, 0xA5A5A5A5u);
                form.merge(out.data(), rgb.data(), a.data(), b.data(), n, w);
                EXPECT_EQ(expected, out) << form.name << " " << w.a << ", " << w.b << ", " << w.c
                                         << " on " << n;
                // In place of each input: out given as rgb's own run, and
                // as a's (with a's colour bytes as the colour).
                std::vector<uint32_t> inPlace = rgb;
                form.merge(inPlace.data(), inPlace.data(), a.data(), b.data(), n, w);
                EXPECT_EQ(expected, inPlace) << form.name << " in place, on " << n;
                std::vector<uint32_t> asA = a, fromA(n);
                for (uint32_t x = 0; x < n; ++x) {
                    fromA[x] = (a[x] & 0x00FFFFFFu) | (expected[x] & 0xFF000000u);
                }
                form.merge(asA.data(), asA.data(), asA.data(), b.data(), n, w);
                EXPECT_EQ(fromA, asA) << form.name << " into a, on " << n;
            }
        }
    }
}

}  // namespace
