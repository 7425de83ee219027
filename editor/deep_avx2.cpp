// The 16-bit and float lines on AVX2, eight lanes at a time. Built with
// -mavx2 (no FMA: the products are rounded as in the scalar form) and run
// only where the processor has AVX2 (zova::BestIsa).
#include <immintrin.h>

#include "deep_vector.h"

namespace zova_editor {
namespace avx2 {

namespace {

struct V {
    using F = __m256;
    static constexpr uint32_t kLanes = 8;
    static F Set(float v) { return _mm256_set1_ps(v); }
    static F LoadFloats(const float* p) { return _mm256_loadu_ps(p); }
    static F LoadMask(const int32_t* p) {
        return _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    }
    static F Load(const float* p) { return _mm256_loadu_ps(p); }
    static F Load(const uint16_t* p) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(words));
    }
    static void Store(float* p, F v) { _mm256_storeu_ps(p, v); }
    // Nearest (ties to even), then saturated to 0..65535 by the pack.
    static void Store(uint16_t* p, F v) {
        const __m256i words = _mm256_cvtps_epi32(v);
        const __m128i packed =
            _mm_packus_epi32(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), packed);
    }
    static F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F Add(F a, F b) { return _mm256_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F Abs(F a) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), a); }
    static F Max(F a, F b) { return _mm256_max_ps(a, b); }
    // `yes` where the mask is all ones, else `no`.
    static F Select(F mask, F yes, F no) { return _mm256_blendv_ps(no, yes, mask); }
};

}  // namespace

void MixFloatLine(const DeepWeights& w, const float* a, const float* b, float* out,
                  uint32_t pixels, uint32_t channels) {
    deep_vector::MixFloatLine<V>(w, a, b, out, pixels, channels);
}

void MixShortLine(const DeepWeights& w, const uint16_t* a, const uint16_t* b, uint16_t* out,
                  uint32_t pixels, uint32_t channels) {
    deep_vector::MixShortLine<V>(w, a, b, out, pixels, channels);
}

}  // namespace avx2
}  // namespace zova_editor
