// The 16-bit and float lines on AVX-512 (F, BW, VL), sixteen lanes at a
// time. Built with those flags (no FMA contraction: -ffp-contract=off, so
// the products are rounded as in the scalar form) and run only where the
// processor and the system have AVX-512 (zova::BestIsa).
#include <immintrin.h>

#include "deep_vector.h"

namespace zova_editor {
namespace avx512 {

namespace {

struct V {
    using F = __m512;
    static constexpr uint32_t kLanes = 16;
    static F Set(float v) { return _mm512_set1_ps(v); }
    static F LoadFloats(const float* p) { return _mm512_loadu_ps(p); }
    static F LoadMask(const int32_t* p) { return _mm512_castsi512_ps(_mm512_loadu_si512(p)); }
    static F Load(const float* p) { return _mm512_loadu_ps(p); }
    static F Load(const uint16_t* p) {
        const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        return _mm512_cvtepi32_ps(_mm512_cvtepu16_epi32(words));
    }
    static void Store(float* p, F v) { _mm512_storeu_ps(p, v); }
    // Nearest (ties to even), then saturated to 0..65535 by the unsigned
    // narrowing.
    static void Store(uint16_t* p, F v) {
        const __m512i words = _mm512_max_epi32(_mm512_cvtps_epi32(v), _mm512_setzero_si512());
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm512_cvtusepi32_epi16(words));
    }
    static F Mul(F a, F b) { return _mm512_mul_ps(a, b); }
    static F Add(F a, F b) { return _mm512_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm512_sub_ps(a, b); }
    static F Abs(F a) {
        return _mm512_castsi512_ps(
            _mm512_andnot_si512(_mm512_set1_epi32(int32_t(0x80000000u)), _mm512_castps_si512(a)));
    }
    static F Max(F a, F b) { return _mm512_max_ps(a, b); }
    static F Select(F mask, F yes, F no) {
        const __m512i m = _mm512_castps_si512(mask);
        return _mm512_mask_blend_ps(_mm512_test_epi32_mask(m, m), no, yes);
    }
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

}  // namespace avx512
}  // namespace zova_editor
