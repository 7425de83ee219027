// MergeAlpha on AVX2, eight pixels at a time. Built with -mavx2 and run only
// where the processor has AVX2 (zova::BestIsa).
#include <immintrin.h>

#include "alpha_lines.h"

namespace zova_editor {
namespace avx2 {

void MergeAlpha(uint32_t* out, const uint32_t* rgb, const uint32_t* a, const uint32_t* b,
                uint32_t n, const AlphaWeights& w) {
    uint32_t x = 0;
    if (AlphaInRange(w)) {
        // Each 32-bit lane: alphaA in its low 16 bits, alphaB in its high
        // 16 (b >> 8 has nothing else there), so pmaddwd gives wA x alphaA
        // + wB x alphaB. The sum lies in 0..255 x 16384: shifted left by 10
        // its byte 3 is the alpha, and the blend takes just that byte.
        const __m256i weights = _mm256_set1_epi32(int32_t(uint32_t(w.a) | uint32_t(w.b) << 16));
        const __m256i colour = _mm256_set1_epi32(w.c * 255);
        const __m256i byte3 = _mm256_set1_epi32(int32_t(0xFF000000u));
        for (; x + 8 <= n; x += 8) {
            const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
            const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
            const __m256i pairs =
                _mm256_blend_epi16(_mm256_srli_epi32(va, 24), _mm256_srli_epi32(vb, 8), 0xAA);
            const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(pairs, weights), colour);
            const __m256i kept = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgb + x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                                _mm256_blendv_epi8(kept, _mm256_slli_epi32(sum, 10), byte3));
        }
    }
    scalar::MergeAlpha(out + x, rgb + x, a + x, b + x, n - x, w);
}

}  // namespace avx2
}  // namespace zova_editor
