// The Edge line on AVX2, 256 bits at a time. Built with -mavx2.
#include "edge_vector.h"

namespace zova {

namespace {

// The measures from byte pairs: C and U interleaved give 4C - 2U in one
// multiply-add of unsigned bytes by signed weights (4, -2), L and R give
// -L - R by (-1, -1); the sums lie in -1020..1020, so nothing saturates.
struct PairedMeasures {
    static inline __attribute__((always_inline)) __m256i Of(__m256i cu, __m256i lr) {
        const __m256i d = _mm256_add_epi16(_mm256_maddubs_epi16(cu, _mm256_set1_epi16(-2 * 256 + 4)),
                                           _mm256_maddubs_epi16(lr, _mm256_set1_epi16(-1)));
        return _mm256_abs_epi16(d);
    }
    static inline __attribute__((always_inline)) __m256i Low(__m256i c, __m256i l, __m256i r,
                                                             __m256i u) {
        return Of(_mm256_unpacklo_epi8(c, u), _mm256_unpacklo_epi8(l, r));
    }
    static inline __attribute__((always_inline)) __m256i High(__m256i c, __m256i l, __m256i r,
                                                              __m256i u) {
        return Of(_mm256_unpackhi_epi8(c, u), _mm256_unpackhi_epi8(l, r));
    }
};

}  // namespace

namespace avx2 {

void EdgeLine(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
    EdgeVectorLine<V256, PairedMeasures>(dest, c, u, words);
}

}  // namespace avx2
}  // namespace zova
