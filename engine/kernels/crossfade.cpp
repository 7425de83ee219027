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
#include <immintrin.h>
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
// and for which weights its vector form (crossfade_vector.inc) is exact: for
// weights in 0..16384, the only ones transitions produce; lines with other
// weights take the scalar loop.

// a + ((b - a) * wB >> 14); weightA is not used.
struct PlainZerivodur {
    static constexpr bool kKeepsByte3 = false;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const Weights& w) {
        return a + (Mul(b - a, w.b) >> 14);
    }
    static bool VectorExact(const Weights& w) { return IsUnitRange(w.b); }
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
};

// |wA * a - wB * b| >> 14 on bytes 0..2; byte 3 keeps its value.
struct PlainDifference {
    static constexpr bool kKeepsByte3 = true;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const Weights& w) {
        return Abs(Sub(Mul(w.a, a), Mul(w.b, b))) >> 14;
    }
    static bool VectorExact(const Weights& w) { return IsUnitRange(w.a) && IsUnitRange(w.b); }
};

// max(wA * a, wB * b) >> 14 on bytes 0..2; byte 3 keeps its value.
struct PlainMaximum {
    static constexpr bool kKeepsByte3 = true;
    static int32_t Mix(int32_t a, int32_t b, int32_t, const Weights& w) {
        const int32_t pa = Mul(w.a, a), pb = Mul(w.b, b);
        return (pa > pb ? pa : pb) >> 14;
    }
    static bool VectorExact(const Weights& w) { return IsUnitRange(w.a) && IsUnitRange(w.b); }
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
    static ZOVA_TARGET_MMX __m64 Combine(__m64 ta0, __m64 ta1, __m64 tb0, __m64 tb1, __m64) {
        return _mm_packs_pu16(_mm_add_pi16(ta0, tb0), _mm_add_pi16(ta1, tb1));
    }
};

struct MmxColour {
    static uint32_t Combine(int16_t ta, int16_t tb, int16_t tc) {
        return SatByte(int16_t(ta + tb + tc));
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
// The vector forms, at 128 bits (SSE2) and at 256 bits (AVX2)

#pragma GCC push_options
#pragma GCC target("sse2")
namespace sse2 {
#define ZOVA_VECTOR_BITS 128
#include "vector_ops.inc"
#include "crossfade_vector.inc"
#undef ZOVA_VECTOR_BITS
}  // namespace sse2
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
#define ZOVA_VECTOR_BITS 256
#include "vector_ops.inc"
#include "crossfade_vector.inc"
#undef ZOVA_VECTOR_BITS
}  // namespace avx2
#pragma GCC pop_options

// ---------------------------------------------------------------------------
// Choosing a line function

using Line = InPlaceLine<Weights>;

struct LineSet {
    Line plain, plainSse2, plainAvx2;
    Line mmxScalar, mmxMmx, mmxSse2, mmxAvx2;
};

template <class PlainOp, class MmxOp>
constexpr LineSet MakeLineSet() {
    return {PlainLine<PlainOp>,        sse2::PlainLineVector<PlainOp>,
            avx2::PlainLineVector<PlainOp>, MmxLineScalar<MmxOp>,
            MmxLineMmx<MmxOp>,         sse2::MmxLineVector<MmxOp>,
            avx2::MmxLineVector<MmxOp>};
}

const LineSet kZerivodurLines = MakeLineSet<PlainZerivodur, MmxZerivodur>();
const LineSet kColourLines = MakeLineSet<PlainColour, MmxColour>();
const LineSet kDifferenceLines = MakeLineSet<PlainDifference, MmxDifference>();
const LineSet kMaximumLines = {PlainLine<PlainMaximum>,
                               sse2::PlainLineVector<PlainMaximum>,
                               avx2::PlainLineVector<PlainMaximum>,
                               nullptr, nullptr, nullptr, nullptr};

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
        switch (simd) {
            case Simd::Avx2: return lines.plainAvx2;
            case Simd::Sse2: return lines.plainSse2;
            case Simd::Mmx:
            case Simd::None: break;
        }
        return lines.plain;
    }
    switch (simd) {
        case Simd::Avx2: return lines.mmxAvx2;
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
