// The walk of a line in 512-bit vectors aligned to its destination: a
// 64-byte load or store that straddles two cache lines costs about as much
// as two, and a line may start on any word (a column range, a band, a frame
// whose lines are not a multiple of 64 bytes). The words before dest's first
// 64-byte boundary are the head, then whole vectors to the last boundary
// (the body), then the tail; head and tail go through opmasks, so a form on
// this walk takes every word of a line itself and needs no scalar tail.
// The aligned walk is AVX-512's (files built with -mavx512f -mavx512bw
// -mavx512vl): masked-off words of a masked load are never read, so neither
// part reads outside the words it names. LineWalk gives a form written once
// over the width this walk on V512 and whole vectors on the others.
#pragma once

#include "vector_ops.h"

namespace zova {
namespace {

#define ZOVA_WALK_OP static inline __attribute__((always_inline))

// The loads and stores of a step on whole vectors.
template <class V>
struct WholeWords {
    ZOVA_WALK_OP typename V::Vec Load(const uint32_t* p) { return V::Load(p); }
    ZOVA_WALK_OP void Store(uint32_t* p, typename V::Vec v) { V::Store(p, v); }
};

// One line of a form written once over the width, as step(x, io) for the
// vector from word x, loading and storing through io: on V128 and V256
// whole vectors from word 0 (`words` a whole number of them); on V512 the
// walk aligned to dest below, for any number of words.
template <class V>
struct LineWalk {
    template <class Step>
    ZOVA_WALK_OP void Run(const uint32_t*, uint32_t words, Step&& step) {
#pragma GCC unroll 2
        for (uint32_t x = 0; x < words; x += V::kWords) step(x, WholeWords<V>{});
    }
};

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__)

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

// Calls part(x, n) for the head and the tail, each the first n words of
// the vector from word x, and whole(x) for every vector of the body, in
// order of x.
template <class Part, class Whole>
ZOVA_WALK_OP void WalkAlignedTo(const uint32_t* dest, uint32_t count, Part&& part, Whole&& whole) {
    const AlignedSplit split = SplitAlignedTo(dest, count);
    if (split.head == 0) {
#pragma GCC unroll 2
        for (uint32_t x = 0; x < split.bodyEnd; x += 16) whole(x);
    } else {
        part(0u, split.head);
#pragma GCC unroll 2
        for (uint32_t x = split.head; x < split.bodyEnd; x += 16) whole(x);
    }
    if (split.bodyEnd < count) part(split.bodyEnd, count - split.bodyEnd);
}

// The loads and stores of a head or tail of n words: only the first n
// words of each vector.
struct SomeWords {
    __mmask16 in;
    explicit SomeWords(uint32_t n) : in(FirstWords(n)) {}
    inline __attribute__((always_inline)) __m512i Load(const uint32_t* p) const {
        return LoadWords(in, p);
    }
    inline __attribute__((always_inline)) void Store(uint32_t* p, __m512i v) const {
        StoreWords(p, in, v);
    }
};

template <>
struct LineWalk<V512> {
    template <class Step>
    ZOVA_WALK_OP void Run(const uint32_t* dest, uint32_t words, Step&& step) {
        WalkAlignedTo(
            dest, words, [&](uint32_t x, uint32_t n) { step(x, SomeWords(n)); },
            [&](uint32_t x) { step(x, WholeWords<V512>{}); });
    }
};
#endif

#undef ZOVA_WALK_OP

}  // namespace
}  // namespace zova
