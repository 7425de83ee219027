// Crossfade kernels: Zerivodur, ColorCrossfade, DifferenceCrossfade and
// MaximumCrossfade mix source[1] into source[0], in place, under per-field
// weights with 16384 as 1.0.
//
// Two arithmetics, both part of the behaviour:
//  - plain: one 32-bit formula per byte, every word of the line;
//  - MMX: bytes widened to 16-bit lanes, term(x, w) = (4x * w16) >> 16 with
//    w16 the low 16 bits of the weight, saturated to a byte; pairs of words
//    only, so an odd last word of a line keeps its value.
// Each arithmetic has a scalar form and SIMD forms that give the same bytes.
#include "crossfade.h"

#include <emmintrin.h>
#include <mmintrin.h>

#include "line_driver.h"

namespace zova {

namespace {

struct Weights {
    int32_t a, b, c;   // weightA, weightB, weightColour of the line's field
    uint32_t colour;   // the colour word the line mixes in
};

// 32-bit wrapping product and sum: the plain formulas are defined on the
// 32-bit words, whatever weights a caller passes.
inline int32_t Mul(int32_t x, int32_t w) { return int32_t(uint32_t(x) * uint32_t(w)); }
inline int32_t Add(int32_t x, int32_t y) { return int32_t(uint32_t(x) + uint32_t(y)); }
inline int32_t Sub(int32_t x, int32_t y) { return int32_t(uint32_t(x) - uint32_t(y)); }
inline int32_t Abs(int32_t x) { return x < 0 ? int32_t(0u - uint32_t(x)) : x; }

inline bool IsUnitRange(int32_t w) { return w >= 0 && w <= ZOVA_UNITY; }

// ---------------------------------------------------------------------------
// Plain arithmetic
//
// Each kernel states its byte formula (Mix), whether byte 3 keeps its value,
// and a 4-word SSE2 form of the same formula that is exact for weights in
// 0..16384 (the only weights transitions produce); other weights take the
// scalar loop.

inline __attribute__((always_inline)) ZOVA_TARGET_SSE2 __m128i Widen(__m128i v, bool high) {
    const __m128i zero = _mm_setzero_si128();
    return high ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero);
}

// floor(x * w / 16384) in 16-bit lanes, exact for any 16-bit x and w: the
// 32-bit product's bits 14..29 are (high half << 2) | (low half >> 14).
inline __attribute__((always_inline)) ZOVA_TARGET_SSE2 __m128i MulShift14(__m128i x, __m128i w) {
    return _mm_or_si128(_mm_slli_epi16(_mm_mulhi_epi16(x, w), 2),
                        _mm_srli_epi16(_mm_mullo_epi16(x, w), 14));
}

// The 32-bit sums x0 * w0 + x1 * w1 over byte pairs of two vectors, one
// 32-bit lane per byte: lanes of `pairs` interleave a byte of each source.
inline __attribute__((always_inline)) ZOVA_TARGET_SSE2 void MaddBytes(
    __m128i a, __m128i b, __m128i w, __m128i out[4]) {
    const __m128i a0 = Widen(a, false), a1 = Widen(a, true);
    const __m128i b0 = Widen(b, false), b1 = Widen(b, true);
    out[0] = _mm_madd_epi16(_mm_unpacklo_epi16(a0, b0), w);
    out[1] = _mm_madd_epi16(_mm_unpackhi_epi16(a0, b0), w);
    out[2] = _mm_madd_epi16(_mm_unpacklo_epi16(a1, b1), w);
    out[3] = _mm_madd_epi16(_mm_unpackhi_epi16(a1, b1), w);
}

// Packs four vectors of 32-bit results in 0..255 back into 16 bytes.
inline __attribute__((always_inline)) ZOVA_TARGET_SSE2 __m128i PackLanes(const __m128i r[4]) {
    return _mm_packus_epi16(_mm_packs_epi32(r[0], r[1]), _mm_packs_epi32(r[2], r[3]));
}

// Byte 3 of every word from `keep`, bytes 0..2 from `mixed`.
inline __attribute__((always_inline)) ZOVA_TARGET_SSE2 __m128i KeepByte3(__m128i mixed, __m128i keep) {
    const __m128i byte3 = _mm_set1_epi32(int32_t(0xFF000000u));
    return _mm_or_si128(_mm_andnot_si128(byte3, mixed), _mm_and_si128(byte3, keep));
}

// a + ((b - a) * wB >> 14); weightA is not used.
struct PlainZerivodur {
    static constexpr bool kKeepsByte3 = false;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const Weights& w) {
        return a + (Mul(b - a, w.b) >> 14);
    }
    static bool VectorExact(const Weights& w) { return IsUnitRange(w.b); }
    static ZOVA_TARGET_SSE2 __m128i Mix4(__m128i a, __m128i b, const Weights& w) {
        const __m128i wb = _mm_set1_epi16(int16_t(w.b));
        __m128i half[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i a16 = Widen(a, h), b16 = Widen(b, h);
            half[h] = _mm_add_epi16(a16, MulShift14(_mm_sub_epi16(b16, a16), wb));
        }
        return _mm_packus_epi16(half[0], half[1]);
    }
};

// (wA * a + wB * b + wC * c) >> 14, stored as its low 8 bits.
struct PlainColour {
    static constexpr bool kKeepsByte3 = false;
    static int32_t Mix(int32_t a, int32_t b, int32_t c, const Weights& w) {
        return Add(Add(Mul(w.a, a), Mul(w.b, b)), Mul(w.c, c)) >> 14;
    }
    static bool VectorExact(const Weights& w) {
        return IsUnitRange(w.a) && IsUnitRange(w.b) && IsUnitRange(w.c);
    }
    static ZOVA_TARGET_SSE2 __m128i Mix4(__m128i a, __m128i b, const Weights& w) {
        const __m128i wab = _mm_set1_epi32(int32_t((uint32_t(w.b) << 16) | uint32_t(w.a)));
        // wC * c for bytes 0..3 of the colour, one 32-bit lane each.
        const __m128i colour = _mm_set_epi32(w.c * int32_t(ByteOf(w.colour, 3)),
                                             w.c * int32_t(ByteOf(w.colour, 2)),
                                             w.c * int32_t(ByteOf(w.colour, 1)),
                                             w.c * int32_t(ByteOf(w.colour, 0)));
        const __m128i lowByte = _mm_set1_epi32(0xFF);
        __m128i r[4];
        MaddBytes(a, b, wab, r);
        for (__m128i& v : r) {
            v = _mm_and_si128(_mm_srai_epi32(_mm_add_epi32(v, colour), 14), lowByte);
        }
        return PackLanes(r);
    }
};

// |wA * a - wB * b| >> 14 on bytes 0..2; byte 3 keeps its value.
struct PlainDifference {
    static constexpr bool kKeepsByte3 = true;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const Weights& w) {
        return Abs(Sub(Mul(w.a, a), Mul(w.b, b))) >> 14;
    }
    static bool VectorExact(const Weights& w) { return IsUnitRange(w.a) && IsUnitRange(w.b); }
    static ZOVA_TARGET_SSE2 __m128i Mix4(__m128i a, __m128i b, const Weights& w) {
        const __m128i wab = _mm_set1_epi32(int32_t((uint32_t(-w.b) << 16) | uint32_t(w.a)));
        __m128i r[4];
        MaddBytes(a, b, wab, r);
        for (__m128i& v : r) {
            const __m128i sign = _mm_srai_epi32(v, 31);
            v = _mm_srai_epi32(_mm_sub_epi32(_mm_xor_si128(v, sign), sign), 14);
        }
        return KeepByte3(PackLanes(r), a);
    }
};

// max(wA * a, wB * b) >> 14 on bytes 0..2; byte 3 keeps its value.
struct PlainMaximum {
    static constexpr bool kKeepsByte3 = true;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const Weights& w) {
        const int32_t pa = Mul(w.a, a), pb = Mul(w.b, b);
        return (pa > pb ? pa : pb) >> 14;
    }
    static bool VectorExact(const Weights& w) { return IsUnitRange(w.a) && IsUnitRange(w.b); }
    // The shift is monotonic, so the maximum of the shifted products is the
    // shifted maximum.
    static ZOVA_TARGET_SSE2 __m128i Mix4(__m128i a, __m128i b, const Weights& w) {
        const __m128i wa = _mm_set1_epi16(int16_t(w.a)), wb = _mm_set1_epi16(int16_t(w.b));
        __m128i half[2];
        for (int h = 0; h < 2; ++h) {
            half[h] = _mm_max_epi16(MulShift14(Widen(a, h), wa), MulShift14(Widen(b, h), wb));
        }
        return KeepByte3(_mm_packus_epi16(half[0], half[1]), a);
    }
};

template <class Op>
void PlainLine(uint32_t* a, const uint32_t* b, uint32_t words, const Weights& w) {
    const int mixedBytes = Op::kKeepsByte3 ? 3 : 4;
    for (uint32_t x = 0; x < words; ++x) {
        const uint32_t wa = a[x], wb = b[x];
        uint32_t out = Op::kKeepsByte3 ? (wa & 0xFF000000u) : 0;
        for (int k = 0; k < mixedBytes; ++k) {
            const int32_t r = Op::Mix(int32_t(ByteOf(wa, k)), int32_t(ByteOf(wb, k)),
                                      int32_t(ByteOf(w.colour, k)), w);
            out |= (uint32_t(r) & 0xFFu) << (8 * k);
        }
        a[x] = out;
    }
}

template <class Op>
ZOVA_TARGET_SSE2 void PlainLineSse2(uint32_t* a, const uint32_t* b, uint32_t words,
                                    const Weights& w) {
    uint32_t x = 0;
    if (Op::VectorExact(w)) {
        for (; x + 4 <= words; x += 4) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(a + x), Op::Mix4(va, vb, w));
        }
    }
    PlainLine<Op>(a + x, b + x, words - x, w);
}

// ---------------------------------------------------------------------------
// MMX arithmetic
//
// For each pair of words: widen the 8 bytes to 16-bit lanes, shift left by 2,
// keep the high half of the signed product with the 16-bit weight:
//   ta = term(a, wA), tb = term(b, wB), tc = term(c, wC) of colour[0];
// then combine the lanes into 8 saturated bytes:
//   Zerivodur   sat(ta + tb)
//   Colour      sat(ta + tb + tc)
//   Difference  |sat(ta) - sat(tb)|, as the OR of both saturated byte
//               differences
// Sums wrap in 16 bits before the saturation, as the MMX adds do.

inline int16_t Term(uint32_t x, int32_t w) {
    return int16_t((int32_t(x << 2) * int32_t(int16_t(w))) >> 16);
}
inline uint32_t SatByte(int16_t v) { return v < 0 ? 0 : v > 255 ? 255 : uint32_t(v); }

struct MmxZerivodur {
    static uint32_t Combine(int16_t ta, int16_t tb, int16_t) { return SatByte(int16_t(ta + tb)); }
    static ZOVA_TARGET_SSE2 __m128i Combine(__m128i ta0, __m128i ta1, __m128i tb0, __m128i tb1,
                                            __m128i) {
        return _mm_packus_epi16(_mm_add_epi16(ta0, tb0), _mm_add_epi16(ta1, tb1));
    }
    static ZOVA_TARGET_MMX __m64 Combine(__m64 ta0, __m64 ta1, __m64 tb0, __m64 tb1, __m64) {
        return _mm_packs_pu16(_mm_add_pi16(ta0, tb0), _mm_add_pi16(ta1, tb1));
    }
};

struct MmxColour {
    static uint32_t Combine(int16_t ta, int16_t tb, int16_t tc) {
        return SatByte(int16_t(ta + tb + tc));
    }
    static ZOVA_TARGET_SSE2 __m128i Combine(__m128i ta0, __m128i ta1, __m128i tb0, __m128i tb1,
                                            __m128i tc) {
        return _mm_packus_epi16(_mm_add_epi16(_mm_add_epi16(ta0, tb0), tc),
                                _mm_add_epi16(_mm_add_epi16(ta1, tb1), tc));
    }
    static ZOVA_TARGET_MMX __m64 Combine(__m64 ta0, __m64 ta1, __m64 tb0, __m64 tb1, __m64 tc) {
        return _mm_packs_pu16(_mm_add_pi16(_mm_add_pi16(ta0, tb0), tc),
                              _mm_add_pi16(_mm_add_pi16(ta1, tb1), tc));
    }
};

struct MmxDifference {
    static uint32_t Combine(int16_t ta, int16_t tb, int16_t) {
        const uint32_t a = SatByte(ta), b = SatByte(tb);
        return a > b ? a - b : b - a;
    }
    static ZOVA_TARGET_SSE2 __m128i Combine(__m128i ta0, __m128i ta1, __m128i tb0, __m128i tb1,
                                            __m128i) {
        const __m128i a = _mm_packus_epi16(ta0, ta1), b = _mm_packus_epi16(tb0, tb1);
        return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
    }
    static ZOVA_TARGET_MMX __m64 Combine(__m64 ta0, __m64 ta1, __m64 tb0, __m64 tb1, __m64) {
        const __m64 a = _mm_packs_pu16(ta0, ta1), b = _mm_packs_pu16(tb0, tb1);
        return _mm_or_si64(_mm_subs_pu8(a, b), _mm_subs_pu8(b, a));
    }
};

// Words processed by the MMX arithmetic: whole pairs only.
inline uint32_t PairedWords(uint32_t words) { return words & ~1u; }

template <class Op>
void MmxLineScalar(uint32_t* a, const uint32_t* b, uint32_t words, const Weights& w) {
    int16_t tc[4];
    for (int k = 0; k < 4; ++k) tc[k] = Term(ByteOf(w.colour, k), w.c);
    const uint32_t paired = PairedWords(words);
    for (uint32_t x = 0; x < paired; ++x) {
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) {
            out |= Op::Combine(Term(ByteOf(a[x], k), w.a), Term(ByteOf(b[x], k), w.b), tc[k])
                   << (8 * k);
        }
        a[x] = out;
    }
}

inline __attribute__((always_inline)) ZOVA_TARGET_SSE2 __m128i TermLanes(__m128i bytes16,
                                                                          __m128i w) {
    return _mm_mulhi_epi16(_mm_slli_epi16(bytes16, 2), w);
}

template <class Op>
ZOVA_TARGET_SSE2 void MmxLineSse2(uint32_t* a, const uint32_t* b, uint32_t words,
                                  const Weights& w) {
    const __m128i wa = _mm_set1_epi16(int16_t(w.a)), wb = _mm_set1_epi16(int16_t(w.b));
    const __m128i tc = TermLanes(Widen(_mm_set1_epi32(int32_t(w.colour)), false),
                                 _mm_set1_epi16(int16_t(w.c)));
    const uint32_t paired = PairedWords(words);
    uint32_t x = 0;
    for (; x + 4 <= paired; x += 4) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        const __m128i r = Op::Combine(TermLanes(Widen(va, false), wa), TermLanes(Widen(va, true), wa),
                                      TermLanes(Widen(vb, false), wb), TermLanes(Widen(vb, true), wb),
                                      tc);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(a + x), r);
    }
    if (x < paired) {  // one pair left: 8 bytes in the low halves
        const __m128i va = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + x));
        const __m128i vb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + x));
        const __m128i ta = TermLanes(Widen(va, false), wa), tb = TermLanes(Widen(vb, false), wb);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(a + x), Op::Combine(ta, ta, tb, tb, tc));
    }
}

template <class Op>
ZOVA_TARGET_MMX void MmxLineMmx(uint32_t* a, const uint32_t* b, uint32_t words,
                                const Weights& w) {
    const __m64 zero = _mm_setzero_si64();
    const __m64 wa = _mm_set1_pi16(int16_t(w.a)), wb = _mm_set1_pi16(int16_t(w.b));
    const __m64 tc = _mm_mulhi_pi16(
        _mm_slli_pi16(_mm_unpacklo_pi8(_mm_cvtsi32_si64(int(w.colour)), zero), 2),
        _mm_set1_pi16(int16_t(w.c)));
    const uint32_t paired = PairedWords(words);
    for (uint32_t x = 0; x < paired; x += 2) {
        const __m64 va = *reinterpret_cast<const __m64*>(a + x);
        const __m64 vb = *reinterpret_cast<const __m64*>(b + x);
        const __m64 ta0 = _mm_mulhi_pi16(_mm_slli_pi16(_mm_unpacklo_pi8(va, zero), 2), wa);
        const __m64 ta1 = _mm_mulhi_pi16(_mm_slli_pi16(_mm_unpackhi_pi8(va, zero), 2), wa);
        const __m64 tb0 = _mm_mulhi_pi16(_mm_slli_pi16(_mm_unpacklo_pi8(vb, zero), 2), wb);
        const __m64 tb1 = _mm_mulhi_pi16(_mm_slli_pi16(_mm_unpackhi_pi8(vb, zero), 2), wb);
        *reinterpret_cast<__m64*>(a + x) = Op::Combine(ta0, ta1, tb0, tb1, tc);
    }
}

// ---------------------------------------------------------------------------
// Choosing a line function

using Line = InPlaceLine<Weights>;

struct LineSet {
    Line plain, plainSse2;
    Line mmxScalar, mmxMmx, mmxSse2;
};

template <class PlainOp, class MmxOp>
constexpr LineSet MakeLineSet() {
    return {PlainLine<PlainOp>, PlainLineSse2<PlainOp>, MmxLineScalar<MmxOp>, MmxLineMmx<MmxOp>,
            MmxLineSse2<MmxOp>};
}

const LineSet kZerivodurLines = MakeLineSet<PlainZerivodur, MmxZerivodur>();
const LineSet kColourLines = MakeLineSet<PlainColour, MmxColour>();
const LineSet kDifferenceLines = MakeLineSet<PlainDifference, MmxDifference>();
const LineSet kMaximumLines = {PlainLine<PlainMaximum>, PlainLineSse2<PlainMaximum>, nullptr,
                               nullptr, nullptr};

const LineSet& LinesOf(Crossfade kind) {
    switch (kind) {
        case Crossfade::Zerivodur: return kZerivodurLines;
        case Crossfade::Colour: return kColourLines;
        case Crossfade::Difference: return kDifferenceLines;
        case Crossfade::Maximum: break;
    }
    return kMaximumLines;
}

Line ChooseLine(const LineSet& lines, Arithmetic arithmetic, Simd simd) {
    if (arithmetic == Arithmetic::Plain) {
        return simd == Simd::Sse2 ? lines.plainSse2 : lines.plain;
    }
    switch (simd) {
        case Simd::Sse2: return lines.mmxSse2;
        case Simd::Mmx: return lines.mmxMmx;
        case Simd::None: break;
    }
    return lines.mmxScalar;
}

Weights FieldWeights(const RenderJob& job, int field, uint32_t colour) {
    return {job.weightA[field], job.weightB[field], job.weightColour[field], colour};
}

}  // namespace

void RunCrossfade(const RenderSlice* slice, Crossfade kind, Arithmetic arithmetic, Simd simd) {
    if (kind == Crossfade::Maximum) arithmetic = Arithmetic::Plain;
    const RenderJob& job = *slice->job;
    // The MMX path builds its colour term once per line from colour[0], on
    // lines of both fields; the plain path takes each field's own colour.
    const bool mmx = arithmetic == Arithmetic::Mmx;
    const Weights fields[2] = {FieldWeights(job, 0, job.colour[0]),
                               FieldWeights(job, 1, job.colour[mmx ? 0 : 1])};
    ForEachInPlaceLine(slice, fields, ChooseLine(LinesOf(kind), arithmetic, simd));
    if (mmx && simd == Simd::Mmx) ClearMmxState();
}

namespace {

uint32_t RunExported(const RenderSlice* slice, Crossfade kind) {
    // MMX is read once: its value now chooses the path for the whole call.
    const Arithmetic arithmetic = MMX != 0 ? Arithmetic::Mmx : Arithmetic::Plain;
    RunCrossfade(slice, kind, arithmetic, BestSimd());
    return 0;
}

}  // namespace
}  // namespace zova

extern "C" {

uint32_t ZOVA_CALL Zerivodur(const RenderSlice* slice) {
    return zova::RunExported(slice, zova::Crossfade::Zerivodur);
}

uint32_t ZOVA_CALL ColorCrossfade(const RenderSlice* slice) {
    return zova::RunExported(slice, zova::Crossfade::Colour);
}

uint32_t ZOVA_CALL DifferenceCrossfade(const RenderSlice* slice) {
    return zova::RunExported(slice, zova::Crossfade::Difference);
}

// Plain path only; it does not read MMX.
uint32_t ZOVA_CALL MaximumCrossfade(const RenderSlice* slice) {
    zova::RunCrossfade(slice, zova::Crossfade::Maximum, zova::Arithmetic::Plain, zova::BestSimd());
    return 0;
}

}  // extern "C"
