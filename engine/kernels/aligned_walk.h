// The walk of a line in 512-bit vectors aligned to its destination: a
// 64-byte load or store that straddles two cache lines costs about as much
// as two, and a line may start on any word (a column range, a band, a frame
// whose lines are not a multiple of 64 bytes). The words before dest's first
// 64-byte boundary are the head, then whole vectors to the last boundary
// (the body), then the tail; head and tail go through opmasks, so a form on
// this walk takes every word of a line itself and needs no scalar tail.
// AVX-512 only (files built with -mavx512f -mavx512bw -mavx512vl); masked-off
// words of a masked load are never read, so neither part reads outside the
// words it names.
#pragma once

#include "vector_ops.h"

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__)
namespace zova {
namespace {

#define ZOVA_WALK_OP static inline __attribute__((always_inline))

// The first `n` of 16 words (n <= 16).
ZOVA_WALK_OP __mmask16 FirstWords(uint32_t n) { return __mmask16((1u << n) - 1u); }

ZOVA_WALK_OP __m512i LoadWords(__mmask16 words, const uint32_t* p) {
    return _mm512_maskz_loadu_epi32(words, p);
}
ZOVA_WALK_OP void StoreWords(uint32_t* p, __mmask16 words, __m512i v) {
    _mm512_mask_storeu_epi32(p, words, v);
}

// Words [0, count) of a line in three parts: [0, head), [head, bodyEnd) in
// whole vectors of 16 whose first word lies on a 64-byte boundary of dest,
// and [bodyEnd, count). A head or tail is shorter than 16 words.
struct AlignedSplit {
    uint32_t head, bodyEnd;
};

ZOVA_WALK_OP AlignedSplit SplitAlignedTo(const uint32_t* dest, uint32_t count) {
    uint32_t head = (16u - uint32_t(reinterpret_cast<uintptr_t>(dest) / 4) % 16u) % 16u;
    if (head > count) head = count;
    return {head, head + (count - head) / 16u * 16u};
}

// Calls part(x, words) for the head and the tail, each a vector from word x
// of which only the opmask `words` is in the line, and whole(x) for every
// vector of the body, in order of x.
template <class Part, class Whole>
ZOVA_WALK_OP void WalkAlignedTo(const uint32_t* dest, uint32_t count, Part&& part, Whole&& whole) {
    const AlignedSplit split = SplitAlignedTo(dest, count);
    if (split.head != 0) part(0u, FirstWords(split.head));
    for (uint32_t x = split.head; x < split.bodyEnd; x += 16) whole(x);
    if (split.bodyEnd < count) part(split.bodyEnd, FirstWords(count - split.bodyEnd));
}

#undef ZOVA_WALK_OP

}  // namespace
}  // namespace zova
#endif
