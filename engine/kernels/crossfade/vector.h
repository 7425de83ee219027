// The SIMD forms of the crossfade lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp and
// avx2.cpp. `words` is a whole number of vectors; each form gives,
// byte for byte, what its scalar form gives.
#pragma once

#include "lines.h"
#include "vector_ops.h"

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

    // The 32-bit sums a * wPair.low + b * wPair.high, one vector per byte
    // position group; every lane ends in 0..255 before Pack.
    struct ByteProducts {
        Vec lane[4];
        ByteProducts(Vec a, Vec b, Vec wPair) {
            const Vec a0 = V::WidenLow(a), a1 = V::WidenHigh(a);
            const Vec b0 = V::WidenLow(b), b1 = V::WidenHigh(b);
            lane[0] = V::MulAddPairs16(V::InterleaveLow16(a0, b0), wPair);
            lane[1] = V::MulAddPairs16(V::InterleaveHigh16(a0, b0), wPair);
            lane[2] = V::MulAddPairs16(V::InterleaveLow16(a1, b1), wPair);
            lane[3] = V::MulAddPairs16(V::InterleaveHigh16(a1, b1), wPair);
        }
        Vec Pack() const {
            return V::PackBytes(V::Pack32(lane[0], lane[1]), V::Pack32(lane[2], lane[3]));
        }
    };

    static Vec WeightPair(int32_t low, int32_t high) {
        return V::Set32((uint32_t(high) << 16) | (uint32_t(low) & 0xFFFFu));
    }

    // Byte 3 of every word from `keep`, bytes 0..2 from `mixed`.
    static Vec KeepByte3(Vec mixed, Vec keep) {
        const Vec byte3 = V::Set32(0xFF000000u);
        return V::Or(V::AndNot(byte3, mixed), V::And(byte3, keep));
    }
};

// a + ((b - a) * wB >> 14)
template <class V>
void ZerivodurPlainLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                        const CrossfadeWeights& w) {
    using Vec = typename V::Vec;
    const Vec wb = V::Set16(w.b);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec va = V::Load(a + x), vb = V::Load(b + x);
        const Vec a0 = V::WidenLow(va), a1 = V::WidenHigh(va);
        const Vec d0 = V::template ShiftLeft16<2>(V::Sub16(V::WidenLow(vb), a0));
        const Vec d1 = V::template ShiftLeft16<2>(V::Sub16(V::WidenHigh(vb), a1));
        V::Store(out + x, V::PackBytes(V::Add16(a0, V::MulHigh16(d0, wb)),
                                     V::Add16(a1, V::MulHigh16(d1, wb))));
    }
}

// (wA * a + wB * b + wC * c) >> 14, its low 8 bits
template <class V>
void ColourPlainLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                     const CrossfadeWeights& w) {
    using Vec = typename V::Vec;
    using Ops = PlainVectorOps<V>;
    const Vec wab = Ops::WeightPair(w.a, w.b);
    const Vec colour = V::Set4x32(
        w.c * int32_t(w.colour & 0xFF), w.c * int32_t((w.colour >> 8) & 0xFF),
        w.c * int32_t((w.colour >> 16) & 0xFF), w.c * int32_t(w.colour >> 24));
    const Vec lowByte = V::Set32(0xFF);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        typename Ops::ByteProducts p(V::Load(a + x), V::Load(b + x), wab);
        for (Vec& v : p.lane) v = V::And(V::template ShiftRightArith32<14>(V::Add32(v, colour)), lowByte);
        V::Store(out + x, p.Pack());
    }
}

// |wA * a - wB * b| >> 14 on bytes 0..2
template <class V>
void DifferencePlainLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                         const CrossfadeWeights& w) {
    using Vec = typename V::Vec;
    using Ops = PlainVectorOps<V>;
    const Vec wab = Ops::WeightPair(w.a, -w.b);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec va = V::Load(a + x);
        typename Ops::ByteProducts p(va, V::Load(b + x), wab);
        for (Vec& v : p.lane) {
            const Vec sign = V::template ShiftRightArith32<31>(v);
            v = V::template ShiftRightArith32<14>(V::Sub32(V::Xor(v, sign), sign));
        }
        V::Store(out + x, Ops::KeepByte3(p.Pack(), va));
    }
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
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec va = V::Load(a + x), vb = V::Load(b + x);
        const Vec lo = V::Max16(term(V::WidenLow(va), wa), term(V::WidenLow(vb), wb));
        const Vec hi = V::Max16(term(V::WidenHigh(va), wa), term(V::WidenHigh(vb), wb));
        V::Store(out + x, PlainVectorOps<V>::KeepByte3(V::PackBytes(lo, hi), va));
    }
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
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec va = V::Load(a + x), vb = V::Load(b + x);
        const LaneTerms<V> t = {Term::Of(V::WidenLow(va), wa), Term::Of(V::WidenHigh(va), wa),
                                Term::Of(V::WidenLow(vb), wb), Term::Of(V::WidenHigh(vb), wb)};
        V::Store(out + x, Op<V>::Combine(t, tc));
    }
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
