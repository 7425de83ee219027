// The SIMD forms of the flip lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp, avx2.cpp and avx512.cpp.
// `words` is a whole number of vectors. In the mirror forms the vector
// stored at dest + x is the one loaded from the mirror place,
// source + words - x - kWords, with its words in reverse order.
#pragma once

#include "lines.h"
#include "vector_ops.h"

namespace zova {
namespace {

#define ZOVA_FLIP_OP static inline __attribute__((always_inline))

// Per width: ReverseWords(v), the words of a vector in reverse order, and
// ReverseLumaWords(v), the same with bytes 1 and 3 of every word exchanged.
// SSE2 has no byte shuffle: its luma exchange takes the reversed vector's
// chroma bytes (0 and 2) as they are and its luma bytes from the same with
// the 16-bit halves of each word exchanged. AVX2 and AVX-512 exchange the
// bytes with one byte shuffle after the word permutation.
#if defined(__SSE2__)
ZOVA_FLIP_OP __m128i ReverseWords(__m128i v) {
    return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
}
ZOVA_FLIP_OP __m128i ReverseLumaWords(__m128i v) {
    const __m128i reversed = ReverseWords(v);
    const __m128i turned = _mm_or_si128(_mm_slli_epi32(reversed, 16), _mm_srli_epi32(reversed, 16));
    const __m128i chroma = _mm_set1_epi32(0x00FF00FF);
    return _mm_or_si128(_mm_and_si128(chroma, reversed), _mm_andnot_si128(chroma, turned));
}
#endif
#if defined(__AVX2__)
// Byte k of a word to byte k, bytes 1 and 3 exchanged: 0, 3, 2, 1.
#define ZOVA_LUMA_EXCHANGE 0, 3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13
ZOVA_FLIP_OP __m256i ReverseWords(__m256i v) {
    return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}
ZOVA_FLIP_OP __m256i ReverseLumaWords(__m256i v) {
    return _mm256_shuffle_epi8(ReverseWords(v),
                               _mm256_setr_epi8(ZOVA_LUMA_EXCHANGE, ZOVA_LUMA_EXCHANGE));
}
#endif
#if defined(__AVX512F__) && defined(__AVX512BW__)
ZOVA_FLIP_OP __m512i ReverseWords(__m512i v) {
    return _mm512_permutexvar_epi32(
        _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0), v);
}
ZOVA_FLIP_OP __m512i ReverseLumaWords(__m512i v) {
    const __m512i exchange = _mm512_broadcast_i32x4(_mm_setr_epi8(ZOVA_LUMA_EXCHANGE));
    return _mm512_shuffle_epi8(ReverseWords(v), exchange);
}
#endif
#undef ZOVA_LUMA_EXCHANGE


// Prefetches the cache line at p + ahead, when ahead is not 0: what the
// kernel reads at p's place on its next line.
ZOVA_FLIP_OP void PrefetchAhead(const uint32_t* p, ptrdiff_t ahead) {
    // On the address alone: p + ahead may lie outside the frame.
    const uintptr_t at = reinterpret_cast<uintptr_t>(p) + uintptr_t(ahead) * sizeof(uint32_t);
    if (ahead != 0) _mm_prefetch(reinterpret_cast<const char*>(at), _MM_HINT_T0);
}

// move(x, ahead) for every vector of the line, in two loops so that the
// test of ahead stays outside them (0 is a constant in the first).
template <class V, class Move>
ZOVA_FLIP_OP void WalkVectors(uint32_t words, ptrdiff_t ahead, Move move) {
    if (ahead == 0) {
#pragma GCC unroll 2
        for (uint32_t x = 0; x < words; x += V::kWords) move(x, ptrdiff_t(0));
    } else {
#pragma GCC unroll 2
        for (uint32_t x = 0; x < words; x += V::kWords) move(x, ahead);
    }
}

template <class V>
void CopyLineOf(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead) {
    WalkVectors<V>(words, ahead, [&](uint32_t x, ptrdiff_t next) {
        PrefetchAhead(source + x, next);
        V::Store(dest + x, V::Load(source + x));
    });
}

template <class V>
void MirrorLineOf(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead) {
    WalkVectors<V>(words, ahead, [&](uint32_t x, ptrdiff_t next) {
        const uint32_t* from = source + (words - V::kWords - x);
        PrefetchAhead(from, next);
        V::Store(dest + x, ReverseWords(V::Load(from)));
    });
}

template <class V>
void MirrorLumaLineOf(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead) {
    WalkVectors<V>(words, ahead, [&](uint32_t x, ptrdiff_t next) {
        const uint32_t* from = source + (words - V::kWords - x);
        PrefetchAhead(from, next);
        V::Store(dest + x, ReverseLumaWords(V::Load(from)));
    });
}

#undef ZOVA_FLIP_OP

}  // namespace
}  // namespace zova

// The forms of lines.h on the vector width V, inside an instruction set's
// namespace: each of sse2.cpp, avx2.cpp and avx512.cpp is this one line.
#define ZOVA_FLIP_FORM(name, line)                                                    \
    void name(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead) { \
        line(dest, source, words, ahead);                                             \
    }
#define ZOVA_FLIP_FORMS(V)                         \
    ZOVA_FLIP_FORM(Copy, CopyLineOf<V>)            \
    ZOVA_FLIP_FORM(Mirror, MirrorLineOf<V>)        \
    ZOVA_FLIP_FORM(MirrorLuma, MirrorLumaLineOf<V>)
