// The Stretch lines on AVX-512 (F, BW, VL), 512 bits at a time. Built with
// -mavx512f -mavx512bw -mavx512vl; in 32-bit code only zmm0-zmm7 exist.
#include "vector.h"

namespace zova {

namespace {

// A block's sixteen indices lie within sixteen words of its first one: the
// taps are one load from there, put in place by a shuffle of 32-bit words
// across the vector.
struct WordTaps {
    uint32_t first;
    __m512i offsets;
    WordTaps(uint32_t pos, uint32_t, __m512i positions)
        : first(pos >> 16),
          offsets(_mm512_sub_epi32(_mm512_srli_epi32(positions, 16),
                                   _mm512_set1_epi32(int(pos >> 16)))) {}
    // The words of the block's indices from a run that starts at `first`.
    __m512i Gather(const uint32_t* run) const {
        return _mm512_permutexvar_epi32(offsets, _mm512_loadu_si512(run));
    }
    __m512i From(const uint32_t* s) const { return Gather(s + first); }
};

}  // namespace

namespace avx512 {
ZOVA_STRETCH_FORMS(V512, WordTaps, true)
}  // namespace avx512
}  // namespace zova
