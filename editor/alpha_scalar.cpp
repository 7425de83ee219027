// MergeAlpha one pixel at a time, and on SSE2 (which every x86-64 processor
// has) four at a time; the scalar form is also the tail of the vector ones.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "alpha_lines.h"

namespace zova_editor {

namespace scalar {

void MergeAlpha(uint32_t* out, const uint32_t* rgb, const uint32_t* a, const uint32_t* b,
                uint32_t n, const AlphaWeights& w) {
    for (uint32_t x = 0; x < n; ++x) {
        out[x] = (rgb[x] & 0x00FFFFFFu) | MixedAlpha(w, a[x] >> 24, b[x] >> 24) << 24;
    }
}

}  // namespace scalar

namespace sse2 {

void MergeAlpha(uint32_t* out, const uint32_t* rgb, const uint32_t* a, const uint32_t* b,
                uint32_t n, const AlphaWeights& w) {
    uint32_t x = 0;
#if defined(__SSE2__)
    if (AlphaInRange(w)) {
        // As the AVX2 form, with AND and OR for its blends.
        const __m128i weights = _mm_set1_epi32(int32_t(uint32_t(w.a) | uint32_t(w.b) << 16));
        const __m128i colour = _mm_set1_epi32(w.c * 255);
        const __m128i byte3 = _mm_set1_epi32(int32_t(0xFF000000u));
        const __m128i byte2 = _mm_set1_epi32(0x00FF0000);
        for (; x + 4 <= n; x += 4) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
            const __m128i pairs =
                _mm_or_si128(_mm_srli_epi32(va, 24), _mm_and_si128(_mm_srli_epi32(vb, 8), byte2));
            const __m128i sum = _mm_add_epi32(_mm_madd_epi16(pairs, weights), colour);
            const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                             _mm_or_si128(_mm_andnot_si128(byte3, kept),
                                          _mm_and_si128(byte3, _mm_slli_epi32(sum, 10))));
        }
    }
#endif
    scalar::MergeAlpha(out + x, rgb + x, a + x, b + x, n - x, w);
}

}  // namespace sse2

}  // namespace zova_editor
