// The SIMD forms of the flip lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp and avx2.cpp.
// `words` is a whole number of vectors. In the mirror forms the vector
// stored at dest + x is the one loaded from the mirror place,
// source + words - x - kWords, with its words in reverse order.
#pragma once

#include "lines.h"
#include "vector_ops.h"

namespace zova {
namespace {

#define ZOVA_FLIP_OP static inline __attribute__((always_inline))

// The words of a vector in reverse order, one form per width.
#if defined(__SSE2__)
ZOVA_FLIP_OP __m128i ReverseWords(__m128i v) { return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3)); }
#endif
#if defined(__AVX2__)
ZOVA_FLIP_OP __m256i ReverseWords(__m256i v) {
    return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}
#endif

#undef ZOVA_FLIP_OP

template <class V>
void CopyLineOf(uint32_t* dest, const uint32_t* source, uint32_t words) {
#pragma GCC unroll 4
    for (uint32_t x = 0; x < words; x += V::kWords) V::Store(dest + x, V::Load(source + x));
}

template <class V>
void MirrorLineOf(uint32_t* dest, const uint32_t* source, uint32_t words) {
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        V::Store(dest + x, ReverseWords(V::Load(source + (words - V::kWords - x))));
    }
}

// Bytes 1 and 3 exchanged: the chroma bytes (0 and 2) of each word from the
// reversed vector, the luma bytes from the same with its 16-bit halves
// exchanged.
template <class V>
void MirrorLumaLineOf(uint32_t* dest, const uint32_t* source, uint32_t words) {
    using Vec = typename V::Vec;
    const Vec chroma = V::Set32(0x00FF00FFu);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec reversed = ReverseWords(V::Load(source + (words - V::kWords - x)));
        const Vec turned =
            V::Or(V::template ShiftLeft32<16>(reversed), V::template ShiftRight32<16>(reversed));
        V::Store(dest + x, V::Or(V::And(chroma, reversed), V::AndNot(chroma, turned)));
    }
}

}  // namespace
}  // namespace zova
