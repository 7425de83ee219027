// The Stretch lines on AVX2, 256 bits at a time. Built with -mavx2.
#include "vector.h"

namespace zova {

namespace {

// A block's eight indices lie within eight words of its first one (the
// positions advance at most one word per word): the taps are one load from
// there, put in place by a shuffle of 32-bit words across the vector.
struct WordTaps {
    uint32_t first;
    __m256i offsets;
    WordTaps(uint32_t pos, uint32_t, __m256i positions)
        : first(pos >> 16),
          offsets(_mm256_sub_epi32(_mm256_srli_epi32(positions, 16),
                                   _mm256_set1_epi32(int(pos >> 16)))) {}
    __m256i From(const uint32_t* s) const {
        const __m256i run = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + first));
        return _mm256_permutevar8x32_epi32(run, offsets);
    }
};

}  // namespace

namespace avx2 {

void Nearest(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from, uint32_t to,
             const StretchTaps& t) {
    NearestLineOf<V256, WordTaps>(dest, s0, s1, from, to, t);
}

void Linear(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from, uint32_t to,
            const StretchTaps& t) {
    LinearLineOf<V256, WordTaps>(dest, s0, s1, from, to, t);
}

}  // namespace avx2
}  // namespace zova
