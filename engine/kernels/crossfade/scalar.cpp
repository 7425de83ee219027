// The scalar forms of the crossfade lines: the formulas of lines.h
// one byte at a time. They are also the tails of the SIMD forms.
#include "lines.h"
#include "frame.h"

namespace zova {

namespace {

// 32-bit wrapping product and sum: the plain formulas are defined on the
// 32-bit words, whatever weights a caller passes.
inline int32_t Mul(int32_t x, int32_t w) { return int32_t(uint32_t(x) * uint32_t(w)); }
// Goes through unsigned because overflow of a signed sum is undefined, while unsigned sums wrap.
inline int32_t Add(int32_t x, int32_t y) { return int32_t(uint32_t(x) + uint32_t(y)); }
inline int32_t Sub(int32_t x, int32_t y) { return int32_t(uint32_t(x) - uint32_t(y)); }
// The most negative value has no positive counterpart and comes back unchanged; after the shift by
// 14 its low 8 bits are 0.
inline int32_t Abs(int32_t x) { return x < 0 ? int32_t(0u - uint32_t(x)) : x; }

// Each plain operation: its byte formula, and whether byte 3 keeps a's value.
struct PlainZerivodur {
    static constexpr bool kKeepsByte3 = false;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const CrossfadeWeights& w) {
        // The shift rounds down, not toward zero: a = 10, b = 9, w.b = 8192 gives -8192 >> 14 =
        // -1, so 9.
        return a + (Mul(b - a, w.b) >> 14);
    }
};
struct PlainColour {
    static constexpr bool kKeepsByte3 = false;
    static int32_t Mix(int32_t a, int32_t b, int32_t c, const CrossfadeWeights& w) {
        // Heavy weights wrap instead of saturating: a = b = 255 with both weights 16384 and no
        // colour gives 510, stored as 254.
        return Add(Add(Mul(w.a, a), Mul(w.b, b)), Mul(w.c, c)) >> 14;
    }
};
struct PlainDifference {
    static constexpr bool kKeepsByte3 = true;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const CrossfadeWeights& w) {
        // The absolute value comes before the shift. With a = 0, b = 1, w.b = 8192 the result is
        // 0; shifting first would round -8192 to -1 and give 1.
        return Abs(Sub(Mul(w.a, a), Mul(w.b, b))) >> 14;
    }
};
struct PlainMaximum {
    static constexpr bool kKeepsByte3 = true;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const CrossfadeWeights& w) {
        const int32_t pa = Mul(w.a, a), pb = Mul(w.b, b);
        return (pa > pb ? pa : pb) >> 14;
    }
};

template <class Op>
void PlainLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
               const CrossfadeWeights& w) {
    const int mixedBytes = Op::kKeepsByte3 ? 3 : 4;
    for (uint32_t x = 0; x < words; ++x) {
        // Both words are read before out[x] is written, which is what lets out be a or b.
        const uint32_t wa = a[x], wb = b[x];
        uint32_t mixed = Op::kKeepsByte3 ? (wa & 0xFF000000u) : 0;
        for (int k = 0; k < mixedBytes; ++k) {
            const int32_t r = Op::Mix(int32_t(ByteOf(wa, k)), int32_t(ByteOf(wb, k)),
                                      int32_t(ByteOf(w.colour, k)), w);
            // The mask keeps a negative or oversized result from spilling into the bytes above it.
            mixed |= (uint32_t(r) & 0xFFu) << (8 * k);
        }
        out[x] = mixed;
    }
}

// The weight is cut to its signed low 16 bits, so 32768 acts as -32768. The product fits 32 bits
// and the term lies in -510..509. At w = 16384 a byte comes back unchanged: 1020 * 16384 >> 16 =
// 255.
inline int16_t Term(uint32_t x, int32_t w) {
    return int16_t((int32_t(x << 2) * int32_t(int16_t(w))) >> 16);
}
inline uint32_t SatByte(int16_t v) { return v < 0 ? 0 : v > 255 ? 255 : uint32_t(v); }

// Each lane operation combines the terms of a, b and the colour into a byte.
struct LaneZerivodur {
    // Each term is rounded down on its own, so a = b = 1 with both weights 8192 gives 0 + 0 = 0,
    // where the plain formula gives 1.
    static uint32_t Combine(int16_t ta, int16_t tb, int16_t) { return SatByte(int16_t(ta + tb)); }
};
struct LaneColour {
    static uint32_t Combine(int16_t ta, int16_t tb, int16_t tc) {
        return SatByte(int16_t(ta + tb + tc));
    }
};
struct LaneDifference {
    static uint32_t Combine(int16_t ta, int16_t tb, int16_t) {
        // Negative terms become 0 before the subtraction: ta = -5 and tb = 10 give 10, not 15.
        const uint32_t a = SatByte(ta), b = SatByte(tb);
        return a > b ? a - b : b - a;
    }
};

// Whole pairs only: an odd last word is a's, copied when out is not a.
template <class Op>
void LanesLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
               const CrossfadeWeights& w) {
    int16_t tc[4];
    // The colour is the same for the whole line, so its four terms are computed once.
    for (int k = 0; k < 4; ++k) tc[k] = Term(ByteOf(w.colour, k), w.c);
    const uint32_t paired = words & ~1u;
    for (uint32_t x = 0; x < paired; ++x) {
        const uint32_t wa = a[x], wb = b[x];
        uint32_t mixed = 0;
        for (int k = 0; k < 4; ++k) {
            mixed |= Op::Combine(Term(ByteOf(wa, k), w.a), Term(ByteOf(wb, k), w.b), tc[k])
                     << (8 * k);
        }
        out[x] = mixed;
    }
    // When out is b, the last word still holds b's value and must be replaced by a's. A line of
    // one word is only this copy.
    if (paired != words && out != a) out[paired] = a[paired];
}

}  // namespace

namespace scalar {

void ZerivodurPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                    const CrossfadeWeights& w) {
    PlainLine<PlainZerivodur>(out, a, b, words, w);
}
void ColourPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                 const CrossfadeWeights& w) {
    PlainLine<PlainColour>(out, a, b, words, w);
}
void DifferencePlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                     const CrossfadeWeights& w) {
    PlainLine<PlainDifference>(out, a, b, words, w);
}
void MaximumPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                  const CrossfadeWeights& w) {
    PlainLine<PlainMaximum>(out, a, b, words, w);
}
// As a tail, this sees only the words after the body, so the body must be even for the pairing to
// match that of the whole line.
void ZerivodurLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                    const CrossfadeWeights& w) {
    LanesLine<LaneZerivodur>(out, a, b, words, w);
}
void ColourLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                 const CrossfadeWeights& w) {
    LanesLine<LaneColour>(out, a, b, words, w);
}
void DifferenceLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                     const CrossfadeWeights& w) {
    LanesLine<LaneDifference>(out, a, b, words, w);
}

}  // namespace scalar
}  // namespace zova
