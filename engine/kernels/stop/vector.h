// The SIMD forms of the Stop lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp, avx2.cpp and avx512.cpp.
// `words` is a whole number of vectors on SSE2 and AVX2, any number on
// AVX-512; each form gives, byte for byte, what its scalar form gives.
#pragma once

#include "vector_ops.h"

#include "aligned_walk.h"
#include "lines.h"

namespace zova {
namespace {

// Writes rebuild(x, io) into rebuilt and, where copy is given, centre into
// it, one vector at a time, on the line walk of the width (aligned_walk.h:
// on AVX-512 aligned to rebuilt, any number of words).
template <class V, class Rebuild>
void BothOutputs(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
                 Rebuild rebuild) {
    if (copy == nullptr) {
        LineWalk<V>::Run(rebuilt, words, [&](uint32_t x, auto io) __attribute__((always_inline)) {
            io.Store(rebuilt + x, rebuild(x, io));
        });
        return;
    }
    LineWalk<V>::Run(rebuilt, words, [&](uint32_t x, auto io) __attribute__((always_inline)) {
        const auto r = rebuild(x, io);
        io.Store(copy + x, io.Load(centre + x));
        io.Store(rebuilt + x, r);
    });
}

template <class V>
void RepeatLine(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
                ptrdiff_t offset) {
    const uint32_t* from = centre + offset;
    BothOutputs<V>(rebuilt, copy, centre, words,
                   [&](uint32_t x, auto io) { return io.Load(from + x); });
}

// (u + d) >> 1 = the rounding-up average (u + d + 1) >> 1, less 1 where
// u + d is odd, that is where the lowest bits of u and d differ.
template <class V>
void AverageLine(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
                 ptrdiff_t offset) {
    const uint32_t* up = centre - offset;
    const uint32_t* down = centre + offset;
    const auto one = V::Set8(1);
    BothOutputs<V>(rebuilt, copy, centre, words, [&](uint32_t x, auto io) {
        const auto u = io.Load(up + x), d = io.Load(down + x);
        return V::SubBytes(V::AverageBytes(u, d), V::And(V::Xor(u, d), one));
    });
}

static_assert(kBlendLimit == 768, "the blend weight below is worked out for E up to 768");

// The blend, written as out = centre + floor(k * d / 65536) with
// d = up + down - 2 centre, which equals the formula of lines.h. The even
// bytes (0 and 2) and the odd bytes (1 and 3) of each word are taken apart
// into its two 16-bit lanes, by a mask and by a 16-bit shift, so every
// value of a word stays in the word's own 32-bit lane and nothing is
// widened:
//  - E of each word: d_0² + d_2² from the even lanes and d_1² from the odd
//    ones (d_3 masked off), each one multiply-add; E is at most 780300;
//  - min(E, 768), and k = (64 E * 43691) >> 16 = floor(128 E / 3) for E in
//    0..768: 0 at E = 0, 32768 (0x8000, read unsigned) at 768, worked out in
//    both 16-bit lanes of the word at once;
//  - floor(k * d / 65536) for signed d and unsigned k (Step): the high half
//    of the unsigned product, less k where d is negative (d read unsigned
//    is d + 65536); added to the centre's byte it is the result byte, which
//    lies in 0..255, so the odd results shift back into place by 8 bits.

template <class V>
typename V::Vec Step(typename V::Vec diff, typename V::Vec k) {
    return V::Sub16(V::MulHighUnsigned16(diff, k),
                    V::And(V::template ShiftRightArith16<15>(diff), k));
}

// up + down - 2 centre on 16-bit lanes holding one byte each.
template <class V>
typename V::Vec Difference(typename V::Vec u, typename V::Vec c, typename V::Vec d) {
    return V::Sub16(V::Add16(u, d), V::Add16(c, c));
}

template <class V>
void BlendLine(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
               ptrdiff_t offset) {
    using Vec = typename V::Vec;
    const uint32_t* up = centre - offset;
    const uint32_t* down = centre + offset;
    const Vec limit = V::Set32(kBlendLimit), third = V::Set16(43691);
    const Vec evenBytes = V::Set32(0x00FF00FFu), lowLane = V::Set32(0x0000FFFFu);
    BothOutputs<V>(rebuilt, copy, centre, words, [&](uint32_t x, auto io) {
        const Vec u = io.Load(up + x), c = io.Load(centre + x), d = io.Load(down + x);
        const Vec cEven = V::And(c, evenBytes), cOdd = V::template ShiftRight16<8>(c);
        const Vec diffEven = Difference<V>(V::And(u, evenBytes), cEven, V::And(d, evenBytes));
        const Vec diffOdd = Difference<V>(V::template ShiftRight16<8>(u), cOdd,
                                          V::template ShiftRight16<8>(d));
        const Vec e = V::Min32(V::Add32(V::MulAddPairs16(diffEven, diffEven),
                                        V::MulAddPairs16(diffOdd, V::And(diffOdd, lowLane))),
                               limit);
        const Vec k = V::MulHighUnsigned16(
            V::Or(V::template ShiftLeft32<6>(e), V::template ShiftLeft32<22>(e)), third);
        const Vec even = V::Add16(cEven, Step<V>(diffEven, k));
        const Vec odd = V::Add16(cOdd, Step<V>(diffOdd, k));
        return V::Or(even, V::template ShiftLeft16<8>(odd));
    });
}

// Every form of lines.h for one width, inside its instruction set's
// namespace.
#define ZOVA_STOP_FORMS(V)                                                            \
    ZOVA_STOP_LINE(Repeat) { RepeatLine<V>(rebuilt, copy, centre, words, offset); }   \
    ZOVA_STOP_LINE(Average) { AverageLine<V>(rebuilt, copy, centre, words, offset); } \
    ZOVA_STOP_LINE(Blend) { BlendLine<V>(rebuilt, copy, centre, words, offset); }

}  // namespace
}  // namespace zova
