// The Edge line on AVX2, 256 bits at a time. Built with -mavx2.
#include "vector.h"

namespace zova {

namespace {

#define ZOVA_EDGE_STEP static inline __attribute__((always_inline))

// The measures from byte pairs: C and U interleaved give 4C - 2U in one
// multiply-add of unsigned bytes by signed weights (4, -2), L and R give
// -L - R by (-1, -1); the sums lie in -1020..1020, so nothing saturates.
// Byte 3 of each word weighs (0, 0): its measure, and so its limited byte,
// is 0.
struct PairedMeasures {
    ZOVA_EDGE_STEP __m256i Of(__m256i cu, __m256i lr) {
        const __m256i cuWeights = _mm256_set1_epi64x(0x0000FE04FE04FE04);
        const __m256i lrWeights = _mm256_set1_epi64x(0x0000FFFFFFFFFFFF);
        return _mm256_abs_epi16(
            _mm256_add_epi16(_mm256_maddubs_epi16(cu, cuWeights), _mm256_maddubs_epi16(lr, lrWeights)));
    }
    ZOVA_EDGE_STEP __m256i Low(__m256i c, __m256i l, __m256i r, __m256i u) {
        return Of(_mm256_unpacklo_epi8(c, u), _mm256_unpacklo_epi8(l, r));
    }
    ZOVA_EDGE_STEP __m256i High(__m256i c, __m256i l, __m256i r, __m256i u) {
        return Of(_mm256_unpackhi_epi8(c, u), _mm256_unpackhi_epi8(l, r));
    }
    // s_0 + 2 s_1 + 2 s_2 of each word by two multiply-adds, limited to 255
    // and put into byte 3, which is 0 in s.
    ZOVA_EDGE_STEP __m256i WithByte3(__m256i s) {
        const __m256i pairs = _mm256_maddubs_epi16(s, _mm256_set1_epi32(0x00020201));
        const __m256i sum = _mm256_madd_epi16(pairs, _mm256_set1_epi16(1));
        return _mm256_or_si256(s, _mm256_slli_epi32(_mm256_min_epi32(sum, _mm256_set1_epi32(255)), 24));
    }
};

#undef ZOVA_EDGE_STEP

}  // namespace

namespace avx2 {

void EdgeLine(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
    EdgeVectorLine<V256, PairedMeasures>(dest, c, u, words);
}

}  // namespace avx2
}  // namespace zova
