// The 16-bit and float lines on AVX2, eight lanes at a time. Built with
// -mavx2 (no FMA: the products are rounded as in the scalar form) and run
// only where the processor has AVX2 (zova::BestIsa).
#include <immintrin.h>

#include "deep_lines.h"

namespace zova_editor {
namespace avx2 {

namespace {

// A lane pattern repeats every lcm(channels, 8) lanes: one vector for RGBA,
// three for RGB.
constexpr uint32_t kMaxPeriod = 3;

struct Lanes {
    uint32_t period;             // vectors before the pattern repeats
    __m256 colour[kMaxPeriod];   // wc x C of each lane
    __m256 alpha[kMaxPeriod];    // all ones on the alpha lanes
};

Lanes LanesOf(const DeepWeights& w, uint32_t channels) {
    Lanes lanes;
    lanes.period = channels == 4 ? 1 : 3;
    for (uint32_t v = 0; v < lanes.period; ++v) {
        alignas(32) float colour[8];
        alignas(32) int32_t alpha[8];
        for (uint32_t l = 0; l < 8; ++l) {
            const uint32_t k = (v * 8 + l) % channels;
            colour[l] = w.c * w.colour[k];
            alpha[l] = channels == 4 && k == 3 ? -1 : 0;
        }
        lanes.colour[v] = _mm256_load_ps(colour);
        lanes.alpha[v] = _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<const __m256i*>(alpha)));
    }
    return lanes;
}

// Eight lanes of the rule: (pa + pb) + wc x C on Sum and alpha lanes,
// |pa - pb| or max(pa, pb) on the others.
__attribute__((always_inline)) inline __m256 MixLanes(DeepMix mix, __m256 wa, __m256 wb,
                                                      __m256 a, __m256 b, __m256 colour,
                                                      __m256 alpha) {
    const __m256 pa = _mm256_mul_ps(wa, a), pb = _mm256_mul_ps(wb, b);
    const __m256 sum = _mm256_add_ps(_mm256_add_ps(pa, pb), colour);
    if (mix == DeepMix::Sum) return sum;
    const __m256 other =
        mix == DeepMix::Difference
            ? _mm256_andnot_ps(_mm256_set1_ps(-0.0f), _mm256_sub_ps(pa, pb))
            : _mm256_max_ps(pa, pb);
    return _mm256_blendv_ps(other, sum, alpha);
}

__attribute__((always_inline)) inline __m256 LoadLanes(const float* p) { return _mm256_loadu_ps(p); }
__attribute__((always_inline)) inline __m256 LoadLanes(const uint16_t* p) {
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(words));
}
__attribute__((always_inline)) inline void StoreLanes(float* p, __m256 v) { _mm256_storeu_ps(p, v); }
// Nearest (ties to even), then saturated to 0..65535 by the pack.
__attribute__((always_inline)) inline void StoreLanes(uint16_t* p, __m256 v) {
    const __m256i words = _mm256_cvtps_epi32(v);
    const __m128i packed =
        _mm_packus_epi32(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), packed);
}

// Whole patterns of lanes here, the rest by the scalar form, starting at a
// pixel boundary (a pattern is whole pixels).
template <typename T>
uint32_t MixPatterns(const DeepWeights& w, const T* a, const T* b, T* out, uint32_t pixels,
                     uint32_t channels) {
    const Lanes lanes = LanesOf(w, channels);
    const __m256 wa = _mm256_set1_ps(w.a), wb = _mm256_set1_ps(w.b);
    const size_t patternLanes = size_t(lanes.period) * 8;
    const size_t patterns = size_t(pixels) * channels / patternLanes;
    for (size_t n = 0; n < patterns; ++n) {
        const size_t first = n * patternLanes;
        for (uint32_t v = 0; v < lanes.period; ++v) {
            const size_t i = first + size_t(v) * 8;
            StoreLanes(out + i, MixLanes(w.mix, wa, wb, LoadLanes(a + i), LoadLanes(b + i),
                                         lanes.colour[v], lanes.alpha[v]));
        }
    }
    return uint32_t(patterns * patternLanes / channels);
}

}  // namespace

void MixFloatLine(const DeepWeights& w, const float* a, const float* b, float* out,
                  uint32_t pixels, uint32_t channels) {
    const uint32_t done = MixPatterns(w, a, b, out, pixels, channels);
    const size_t at = size_t(done) * channels;
    scalar::MixFloatLine(w, a + at, b + at, out + at, pixels - done, channels);
}

void MixShortLine(const DeepWeights& w, const uint16_t* a, const uint16_t* b, uint16_t* out,
                  uint32_t pixels, uint32_t channels) {
    const uint32_t done = MixPatterns(w, a, b, out, pixels, channels);
    const size_t at = size_t(done) * channels;
    scalar::MixShortLine(w, a + at, b + at, out + at, pixels - done, channels);
}

}  // namespace avx2
}  // namespace zova_editor
