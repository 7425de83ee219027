// The SIMD forms of the Stop lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp and avx2.cpp.
// `words` is a whole number of vectors; each form gives, byte for byte,
// what its scalar form gives.
#pragma once

#include "lines.h"
#include "vector_ops.h"

namespace zova {
namespace {

// Writes rebuild(x) into rebuilt and, where copy is given, centre into it,
// one vector at a time.
template <class V, class Rebuild>
void BothOutputs(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
                 Rebuild rebuild) {
    if (copy == nullptr) {
#pragma GCC unroll 2
        for (uint32_t x = 0; x < words; x += V::kWords) V::Store(rebuilt + x, rebuild(x));
        return;
    }
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const auto r = rebuild(x);
        V::Store(copy + x, V::Load(centre + x));
        V::Store(rebuilt + x, r);
    }
}

template <class V>
void RepeatLine(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
                ptrdiff_t offset) {
    const uint32_t* from = centre + offset;
    BothOutputs<V>(rebuilt, copy, centre, words, [&](uint32_t x) { return V::Load(from + x); });
}

// (u + d) >> 1 = the rounding-up average (u + d + 1) >> 1, less 1 where
// u + d is odd, that is where the lowest bits of u and d differ.
template <class V>
void AverageLine(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
                 ptrdiff_t offset) {
    const uint32_t* up = centre - offset;
    const uint32_t* down = centre + offset;
    const auto one = V::Set8(1);
    BothOutputs<V>(rebuilt, copy, centre, words, [&](uint32_t x) {
        const auto u = V::Load(up + x), d = V::Load(down + x);
        return V::SubBytes(V::AverageBytes(u, d), V::And(V::Xor(u, d), one));
    });
}

static_assert(kBlendLimit == 768, "the blend weight below is worked out for E up to 768");

// The blend, written as out = centre + floor(k * d / 65536) with
// d = up + down - 2 centre, which equals the formula of lines.h. The
// bytes of each half of the words are widened to 16-bit lanes:
//  - E of each word (Measure): the squares of d_0..d_2 added pairwise (d_3
//    masked off), then the word's two sums added, in both of its 32-bit
//    lanes; E is at most 780300;
//  - min(E, 768) of four words in 16-bit lanes (saturated on the way), and
//    k = (64 E * 43691) >> 16 = floor(128 E / 3) for E in 0..768: 0 at E = 0,
//    32768 (0x8000, read unsigned) at 768; then k in each of a word's lanes;
//  - floor(k * d / 65536) for signed d and unsigned k (Step): the high half
//    of the unsigned product, less k where d is negative (d read unsigned
//    is d + 65536).

template <class V>
typename V::Vec Measure(typename V::Vec diff) {
    const auto firstThreeBytes = V::Set4x32(-1, 0x0000FFFF, -1, 0x0000FFFF);
    const auto masked = V::And(diff, firstThreeBytes);
    const auto pairs = V::MulAddPairs16(masked, masked);
    return V::Add32(pairs, V::template Shuffle32<_MM_SHUFFLE(2, 3, 0, 1)>(pairs));
}

template <class V>
typename V::Vec Step(typename V::Vec diff, typename V::Vec k) {
    return V::Sub16(V::MulHighUnsigned16(diff, k),
                    V::And(V::template ShiftRightArith16<15>(diff), k));
}

template <class V>
void BlendLine(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
               ptrdiff_t offset) {
    using Vec = typename V::Vec;
    const uint32_t* up = centre - offset;
    const uint32_t* down = centre + offset;
    const Vec limit = V::Set16(kBlendLimit), third = V::Set16(43691);
    BothOutputs<V>(rebuilt, copy, centre, words, [&](uint32_t x) {
        const Vec u = V::Load(up + x), c = V::Load(centre + x), d = V::Load(down + x);
        const Vec cLow = V::WidenLow(c), cHigh = V::WidenHigh(c);
        const Vec diffLow =
            V::Sub16(V::Add16(V::WidenLow(u), V::WidenLow(d)), V::Add16(cLow, cLow));
        const Vec diffHigh =
            V::Sub16(V::Add16(V::WidenHigh(u), V::WidenHigh(d)), V::Add16(cHigh, cHigh));
        const Vec e = V::Min16(V::Pack32(Measure<V>(diffLow), Measure<V>(diffHigh)), limit);
        const Vec k = V::MulHighUnsigned16(V::template ShiftLeft16<6>(e), third);
        const Vec lo = V::Add16(cLow, Step<V>(diffLow, V::InterleaveLow16(k, k)));
        const Vec hi = V::Add16(cHigh, Step<V>(diffHigh, V::InterleaveHigh16(k, k)));
        return V::PackBytes(lo, hi);
    });
}

}  // namespace
}  // namespace zova
