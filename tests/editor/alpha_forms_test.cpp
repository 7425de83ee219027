// The forms of MergeAlpha (editor/alpha_lines.h) on every instruction set
// this processor has, against the editors' alpha rule written apart
// (editor_reference.h): every count of pixels up to a few vectors, so each
// vector body meets its scalar tail; weights the transitions give, and
// others, for which the vector forms must fall back to the exact rule; out
// as a separate run and as each of its inputs. And the one-pass line forms
// (MixRgbaLine, AVX2 and AVX-512) against the whole rule of the reference,
// colour and alpha, for each crossfade.
#include <gtest/gtest.h>

#include <cstring>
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

using LineForm = bool (*)(zova::Crossfade, const AlphaWeights&, uint32_t, const uint32_t*,
                          const uint32_t*, uint32_t*, uint32_t);

TEST(EditorLineForms, GiveTheWholeRuleInOnePass) {
    struct LineFormCase {
        const char* name;
        LineForm mix;
        zova::Isa needs;
    };
    const LineFormCase forms[] = {{"avx2", zova_editor::avx2::MixRgbaLine, zova::Isa::Avx2},
                                  {"avx512", zova_editor::avx512::MixRgbaLine, zova::Isa::Avx512}};
    const zova::Crossfade kinds[] = {zova::Crossfade::Zerivodur, zova::Crossfade::Colour,
                                     zova::Crossfade::Difference, zova::Crossfade::Maximum};
    // The transitions' weights (wC for the colour kind only), and others
    // the forms must refuse.
    const AlphaWeights weights[] = {{16384, 0, 0}, {0, 16384, 0}, {8192, 8192, 0}, {11323, 5061, 0},
                                    {0, 0, 16384}, {1056, 0, 15328}, {0, 16383, 1}, {5000, 3000, 8384}};
    const AlphaWeights refused[] = {{-300, 16684, 0}, {20000, 0, 0}, {16384, 16384, 16384}};
    const uint32_t colour = 0xFF3366CCu;  // R 0xCC, G 0x66, B 0x33 in RGBA order
    for (const LineFormCase& form : forms) {
        if (zova::BestIsa() < form.needs) continue;
        for (const zova::Crossfade kind : kinds) {
            for (AlphaWeights w : weights) {
                if (kind != zova::Crossfade::Colour) {
                    if (w.c != 0) continue;
                }
                const zova_test::EditorWeights ew = {w.a, w.b, w.c};
                for (uint32_t n : {0u, 1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 33u, 47u, 2049u}) {
                    const auto a = Noise(n, 7 + n), b = Noise(n, 70 + n);
                    const auto bytesOf = [](const std::vector<uint32_t>& v) {
                        std::vector<uint8_t> bytes(v.size() * 4);
                        if (!v.empty()) std::memcpy(bytes.data(), v.data(), bytes.size());
                        return bytes;
                    };
                    const std::vector<uint8_t> expected =
                        zova_test::ReferenceEditorMix(kind, ew, colour, bytesOf(a), bytesOf(b));
                    std::vector<uint32_t> out(n, 0xA5A5A5A5u);
                    ASSERT_TRUE(form.mix(kind, w, colour, a.data(), b.data(), out.data(), n));
                    EXPECT_EQ(expected, bytesOf(out)) << form.name << " kind " << int(kind) << " "
                                                      << w.a << ", " << w.b << ", " << w.c << " on " << n;
                    std::vector<uint32_t> intoA = a, intoB = b;
                    form.mix(kind, w, colour, intoA.data(), b.data(), intoA.data(), n);
                    form.mix(kind, w, colour, a.data(), intoB.data(), intoB.data(), n);
                    EXPECT_EQ(expected, bytesOf(intoA)) << form.name << " into a, on " << n;
                    EXPECT_EQ(expected, bytesOf(intoB)) << form.name << " into b, on " << n;
                }
            }
            for (const AlphaWeights& w : refused) {
                uint32_t a = 1, b = 2, out = 3;
                EXPECT_FALSE(form.mix(kind, w, colour, &a, &b, &out, 1)) << form.name;
                EXPECT_EQ(3u, out) << "nothing written";
            }
        }
    }
}

}  // namespace
