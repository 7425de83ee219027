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
    // The words of the block's indices from a run that starts at `first`.
    __m256i Gather(const uint32_t* run) const {
        return _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run)), offsets);
    }
    __m256i From(const uint32_t* s) const { return Gather(s + first); }
};

}  // namespace

namespace avx2 {
ZOVA_STRETCH_FORMS(V256, WordTaps, true)
}  // namespace avx2
}  // namespace zova
