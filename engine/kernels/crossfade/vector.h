// The SIMD forms of the crossfade lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp, avx2.cpp and avx512.cpp.
// `words` is a whole number of vectors on SSE2 and AVX2; the AVX-512 forms
// walk any number of words aligned to the line they write (aligned_walk.h).
// Each form gives, byte for byte, what its scalar form gives.
#pragma once

#include "vector_ops.h"

#include "aligned_walk.h"
#include "lines.h"

namespace zova {
namespace {

// ---------------------------------------------------------------------------
// Plain arithmetic, for weights in 0..16384.
//
// floor(d * w / 16384) = floor(4d * w / 65536): the high half of the 16-bit
// product of 4d and w, for any d in -255..255 and w in 0..16384.

template <class V>
struct PlainVectorOps {
    using Vec = typename V::Vec;

    // The byte pairs of a and b, mixed and packed back into bytes. For each
    // byte k of every word the 32-bit lane a_k | b_k << 16, so that one
    // multiply-add of it with the weight pair wLow | wHigh << 16 gives
    // a_k * wLow + b_k * wHigh. mix(pairs) takes one vector of such lanes
    // and returns them in 0..32767; words(v) then takes the 16-bit lanes of
    // two of them, packed, into 0..255 (Unchanged when they are there
    // already). The four vectors hold bytes 0..3, 4..7, 8..11 and 12..15 of
    // each 128-bit quarter, the order the packs put together.
    template <class Mix, class Words>
    static Vec MixBytePairs(Vec a, Vec b, Mix mix, Words words) {
        const Vec low = V::InterleaveLow8(a, b), high = V::InterleaveHigh8(a, b);
        const Vec lowWords = V::Pack32(mix(V::WidenLow(low)), mix(V::WidenHigh(low)));
        const Vec highWords = V::Pack32(mix(V::WidenLow(high)), mix(V::WidenHigh(high)));
        return V::PackBytes(words(lowWords), words(highWords));
    }
    static Vec Unchanged(Vec v) { return v; }

    static Vec WeightPair(int32_t low, int32_t high) {
        return V::Set32((uint32_t(high) << 16) | (uint32_t(low) & 0xFFFFu));
    }

    // Byte 3 of every word from `keep`, bytes 0..2 from `mixed`.
    static Vec KeepByte3(Vec mixed, Vec keep) {
        return V::SelectBytes(V::Set32(0xFF000000u), keep, mixed);
    }
};

// a + ((b - a) * wB >> 14)
template <class V>
void ZerivodurPlainLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                        const CrossfadeWeights& w) {
    using Vec = typename V::Vec;
    const Vec wb = V::Set16(w.b);
    LineWalk<V>::Run(out, words, [&](uint32_t x, auto io) __attribute__((always_inline)) {
        const Vec va = io.Load(a + x), vb = io.Load(b + x);
        const Vec a0 = V::WidenLow(va), a1 = V::WidenHigh(va);
        const Vec d0 = V::template ShiftLeft16<2>(V::Sub16(V::WidenLow(vb), a0));
        const Vec d1 = V::template ShiftLeft16<2>(V::Sub16(V::WidenHigh(vb), a1));
        io.Store(out + x, V::PackBytes(V::Add16(a0, V::MulHigh16(d0, wb)),
                                     V::Add16(a1, V::MulHigh16(d1, wb))));
    });
}

// (wA * a + wB * b + wC * c) >> 14, its low 8 bits. The sum is never
// negative; it stays below 256 << 14 when wA + wB + wC <= 16384, and only
// heavier lines need the mask to the low 8 bits (kWraps).
template <class V, bool kWraps>
void ColourPlainLineOf(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                       const CrossfadeWeights& w) {
    using Vec = typename V::Vec;
    using Ops = PlainVectorOps<V>;
    const Vec wab = Ops::WeightPair(w.a, w.b);
    const Vec colour = V::Set4x32(
        w.c * int32_t(w.colour & 0xFF), w.c * int32_t((w.colour >> 8) & 0xFF),
        w.c * int32_t((w.colour >> 16) & 0xFF), w.c * int32_t(w.colour >> 24));
    const Vec lowByte = V::Set16(0xFF);
    const auto mix = [&](Vec pairs) {
        return V::template ShiftRight32<14>(V::Add32(V::MulAddPairs16(pairs, wab), colour));
    };
    // The sums >> 14 are at most 767: their low 8 bits after the first pack.
    const auto wrap = [&](Vec v) { return kWraps ? V::And(v, lowByte) : v; };
    LineWalk<V>::Run(out, words, [&](uint32_t x, auto io) __attribute__((always_inline)) {
        io.Store(out + x, Ops::MixBytePairs(io.Load(a + x), io.Load(b + x), mix, wrap));
    });
}

template <class V>
void ColourPlainLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                     const CrossfadeWeights& w) {
    if (w.a + w.b + w.c > ZOVA_UNITY) {
        ColourPlainLineOf<V, true>(out, a, b, words, w);
    } else {
        ColourPlainLineOf<V, false>(out, a, b, words, w);
    }
}

// |wA * a - wB * b| >> 14 on bytes 0..2: the pairs' multiply-add with
// wA | -wB << 16, its absolute value (at most 255 << 14) shifted.
template <class V>
void DifferencePlainLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                         const CrossfadeWeights& w) {
    using Vec = typename V::Vec;
    using Ops = PlainVectorOps<V>;
    const Vec wab = Ops::WeightPair(w.a, -w.b);
    const auto mix = [&](Vec pairs) {
        return V::template ShiftRight32<14>(V::Abs32(V::MulAddPairs16(pairs, wab)));
    };
    LineWalk<V>::Run(out, words, [&](uint32_t x, auto io) __attribute__((always_inline)) {
        const Vec va = io.Load(a + x);
        const Vec mixed = Ops::MixBytePairs(va, io.Load(b + x), mix, Ops::Unchanged);
        io.Store(out + x, Ops::KeepByte3(mixed, va));
    });
}

// max(wA * a, wB * b) >> 14 on bytes 0..2: the shift is monotonic, so it is
// the larger of the two shifted products.
template <class V>
void MaximumPlainLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                      const CrossfadeWeights& w) {
    using Vec = typename V::Vec;
    const Vec wa = V::Set16(w.a), wb = V::Set16(w.b);
    auto term = [](Vec bytes16, Vec weight) {
        return V::MulHigh16(V::template ShiftLeft16<2>(bytes16), weight);
    };
    LineWalk<V>::Run(out, words, [&](uint32_t x, auto io) __attribute__((always_inline)) {
        const Vec va = io.Load(a + x), vb = io.Load(b + x);
        const Vec lo = V::Max16(term(V::WidenLow(va), wa), term(V::WidenLow(vb), wb));
        const Vec hi = V::Max16(term(V::WidenHigh(va), wa), term(V::WidenHigh(vb), wb));
        io.Store(out + x, PlainVectorOps<V>::KeepByte3(V::PackBytes(lo, hi), va));
    });
}

// ---------------------------------------------------------------------------
// Lane arithmetic: term(x, w) = (4x * w16) >> 16 in 16-bit lanes.
//
// For 0 <= w16 <= 16383 the product is not negative and 4 * w16 fits in 16
// unsigned bits, so the term is the high half of the unsigned product of x
// and 4 * w16, one instruction instead of two.

inline bool UnsignedTermFits(int32_t w) {
    const int16_t w16 = int16_t(w);
    return w16 >= 0 && w16 < ZOVA_UNITY;
}

template <class V, bool kUnsigned>
struct LaneTerm {
    using Vec = typename V::Vec;
    static Vec Weight(int32_t w) { return V::Set16(kUnsigned ? 4 * int32_t(int16_t(w)) : w); }
    static Vec Of(Vec bytes16, Vec weight) {
        if constexpr (kUnsigned) return V::MulHighUnsigned16(bytes16, weight);
        return V::MulHigh16(V::template ShiftLeft16<2>(bytes16), weight);
    }
};

template <class V>
struct LaneTerms {
    typename V::Vec a0, a1, b0, b1;  // of the low and high halves of a and b
};

template <class V>
struct LaneZerivodurVector {
    static typename V::Vec Combine(const LaneTerms<V>& t, typename V::Vec) {
        return V::PackBytes(V::Add16(t.a0, t.b0), V::Add16(t.a1, t.b1));
    }
};

template <class V>
struct LaneColourVector {
    static typename V::Vec Combine(const LaneTerms<V>& t, typename V::Vec tc) {
        return V::PackBytes(V::Add16(V::Add16(t.a0, t.b0), tc), V::Add16(V::Add16(t.a1, t.b1), tc));
    }
};

// |sat(ta) - sat(tb)| as the OR of both saturated byte differences.
template <class V>
struct LaneDifferenceVector {
    static typename V::Vec Combine(const LaneTerms<V>& t, typename V::Vec) {
        const auto a = V::PackBytes(t.a0, t.a1), b = V::PackBytes(t.b0, t.b1);
        return V::Or(V::SaturatingSubBytes(a, b), V::SaturatingSubBytes(b, a));
    }
};

template <class V, template <class> class Op, bool kUnsigned>
void LanesLineOf(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                 const CrossfadeWeights& w) {
    using Vec = typename V::Vec;
    using Term = LaneTerm<V, kUnsigned>;
    const Vec wa = Term::Weight(w.a), wb = Term::Weight(w.b);
    // term(c, wC) of the colour's four bytes, repeated over the lanes.
    const Vec tc = LaneTerm<V, false>::Of(V::WidenLow(V::Set32(w.colour)), V::Set16(w.c));
    LineWalk<V>::Run(out, words, [&](uint32_t x, auto io) __attribute__((always_inline)) {
        const Vec va = io.Load(a + x), vb = io.Load(b + x);
        const LaneTerms<V> t = {Term::Of(V::WidenLow(va), wa), Term::Of(V::WidenHigh(va), wa),
                                Term::Of(V::WidenLow(vb), wb), Term::Of(V::WidenHigh(vb), wb)};
        io.Store(out + x, Op<V>::Combine(t, tc));
    });
}

template <class V, template <class> class Op>
void LanesLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
               const CrossfadeWeights& w) {
    if (UnsignedTermFits(w.a) && UnsignedTermFits(w.b)) {
        LanesLineOf<V, Op, true>(out, a, b, words, w);
    } else {
        LanesLineOf<V, Op, false>(out, a, b, words, w);
    }
}

}  // namespace
}  // namespace zova

// Defines the line forms of lines.h on the vector width V, in the namespace
// of the instruction set that carries them: each of sse2.cpp, avx2.cpp and
// avx512.cpp is this one line in its namespace.
#define ZOVA_CROSSFADE_FORMS(V)                                                         \
    ZOVA_CROSSFADE_FORM(ZerivodurPlain, (ZerivodurPlainLine<V>))                        \
    ZOVA_CROSSFADE_FORM(ColourPlain, (ColourPlainLine<V>))                              \
    ZOVA_CROSSFADE_FORM(DifferencePlain, (DifferencePlainLine<V>))                      \
    ZOVA_CROSSFADE_FORM(MaximumPlain, (MaximumPlainLine<V>))                            \
    ZOVA_CROSSFADE_FORM(ZerivodurLanes, (LanesLine<V, LaneZerivodurVector>))            \
    ZOVA_CROSSFADE_FORM(ColourLanes, (LanesLine<V, LaneColourVector>))                  \
    ZOVA_CROSSFADE_FORM(DifferenceLanes, (LanesLine<V, LaneDifferenceVector>))

#define ZOVA_CROSSFADE_FORM(name, line)                                                     \
    void name(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,       \
              const CrossfadeWeights& w) {                                                \
        line(out, a, b, words, w);                                                        \
    }
