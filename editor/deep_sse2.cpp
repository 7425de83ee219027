// The 16-bit and float lines on SSE2, four lanes at a time: every x86-64
// processor has it. Built with -msse2 alone; what SSE2 lacks (a blend, the
// widening of 16-bit words, an unsigned pack) is made of its own operations.
#include <emmintrin.h>

#include "deep_vector.h"

namespace zova_editor {
namespace sse2 {

namespace {

struct V {
    using F = __m128;
    static constexpr uint32_t kLanes = 4;
    static F Set(float v) { return _mm_set1_ps(v); }
    static F LoadFloats(const float* p) { return _mm_loadu_ps(p); }
    static F LoadMask(const int32_t* p) {
        return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    static F Load(const float* p) { return _mm_loadu_ps(p); }
    static F Load(const uint16_t* p) {
        const __m128i words = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, _mm_setzero_si128()));
    }
    static void Store(float* p, F v) { _mm_storeu_ps(p, v); }
    // Limited to 0..65535 first (the same result as after the rounding),
    // then nearest (ties to even); the signed pack takes the values moved
    // down by 32768, and the sign bit of each word moves them back.
    static void Store(uint16_t* p, F v) {
        const F limited = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(65535.0f));
        const __m128i words = _mm_sub_epi32(_mm_cvtps_epi32(limited), _mm_set1_epi32(32768));
        const __m128i packed = _mm_xor_si128(_mm_packs_epi32(words, words), _mm_set1_epi16(-32768));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
    }
    static F Mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F Add(F a, F b) { return _mm_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm_sub_ps(a, b); }
    static F Abs(F a) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), a); }
    static F Max(F a, F b) { return _mm_max_ps(a, b); }
    static F Select(F mask, F yes, F no) {
        return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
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

}  // namespace sse2
}  // namespace zova_editor
