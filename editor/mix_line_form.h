// The editors' whole rule for a run of RGBA pixels in one pass, written once
// over the vector width V (mix_avx2.cpp, mix_avx512.cpp give V's
// operations): bytes 0..2 by the lane arithmetic of the crossfade (Maximum:
// its plain arithmetic), byte 3 by MixedAlpha, each pixel read once and written once. Included only by
// files built for V's instruction set.
#pragma once

#include <cstring>

#include "alpha_lines.h"

namespace zova_editor {
namespace line_form {

template <class V>
struct Constants {
    typename V::Vector wA, wB, cLow, cHigh, alphaWeights, alphaColour;
};

// Each byte x, widened to 16 bits, as the lane arithmetic's term
// floor(4x * w / 65536): the high half of (x << 2) times w, signed.
template <class V>
__attribute__((always_inline)) inline typename V::Vector Term(typename V::Vector x16,
                                                              typename V::Vector w) {
    return V::MulHi16(V::ShiftLeft16(x16, 2), w);
}

// V::kPixels pixels of a and b mixed into out (out may be a or b).
template <class V, zova::Crossfade kKind>
__attribute__((always_inline)) inline void MixBlock(const Constants<V>& k, const uint32_t* a,
                                                     const uint32_t* b, uint32_t* out) {
    using Vector = typename V::Vector;
    const Vector va = V::Load(a), vb = V::Load(b);
    const Vector taLow = Term<V>(V::WidenLow(va), k.wA), taHigh = Term<V>(V::WidenHigh(va), k.wA);
    const Vector tbLow = Term<V>(V::WidenLow(vb), k.wB), tbHigh = Term<V>(V::WidenHigh(vb), k.wB);
    Vector colour;
    if (kKind == zova::Crossfade::Maximum) {
        // max(wA x a, wB x b) >> 14 of the plain arithmetic: the shift is
        // a floor, which keeps the order, so it is the larger of the two
        // terms, each floor(x * w / 16384) = floor(4x * w / 65536).
        colour = V::PackUs(V::Max16(taLow, tbLow), V::Max16(taHigh, tbHigh));
    } else if (kKind == zova::Crossfade::Difference) {
        // |saturate(ta) - saturate(tb)|
        const Vector sa = V::PackUs(taLow, taHigh), sb = V::PackUs(tbLow, tbHigh);
        colour = V::Or(V::SubsU8(sa, sb), V::SubsU8(sb, sa));
    } else {
        // saturate(ta + tb [+ tc]), the sums wrapping at 16 bits
        Vector low = V::Add16(taLow, tbLow), high = V::Add16(taHigh, tbHigh);
        if (kKind == zova::Crossfade::Colour) {
            low = V::Add16(low, k.cLow);
            high = V::Add16(high, k.cHigh);
        }
        colour = V::PackUs(low, high);
    }
    // The alpha as MergeAlpha's AVX2 form makes it: alphaA in the low 16
    // bits of a lane, alphaB in the high, multiplied and added by pairs,
    // the sum shifted so that its byte 3 is the alpha.
    const Vector pairs = V::BlendOddWords(V::ShiftRight32(va, 24), V::ShiftRight32(vb, 8));
    const Vector sum = V::Add32(V::MaddPairs(pairs, k.alphaWeights), k.alphaColour);
    V::Store(out, V::TakeByte3(colour, V::ShiftLeft32(sum, 10)));
}

template <class V, zova::Crossfade kKind>
void MixRun(const Constants<V>& k, const uint32_t* a, const uint32_t* b, uint32_t* out,
            uint32_t n) {
    constexpr uint32_t kStep = V::kPixels;
    uint32_t x = 0;
    for (; x + kStep <= n; x += kStep) MixBlock<V, kKind>(k, a + x, b + x, out + x);
    if (x == n) return;
    // The last pixels through the same form, on copies.
    uint32_t lastA[kStep] = {}, lastB[kStep] = {}, mixed[kStep];
    const uint32_t rest = n - x;
    std::memcpy(lastA, a + x, rest * sizeof *a);
    std::memcpy(lastB, b + x, rest * sizeof *b);
    MixBlock<V, kKind>(k, lastA, lastB, mixed);
    std::memcpy(out + x, mixed, rest * sizeof *out);
}

// MixRgbaLine over V (alpha_lines.h).
template <class V>
bool MixRgbaLine(zova::Crossfade kind, const AlphaWeights& w, uint32_t colour, const uint32_t* a,
                 const uint32_t* b, uint32_t* out, uint32_t n) {
    if (!AlphaInRange(w)) return false;
    Constants<V> k;
    k.wA = V::Set16(int16_t(w.a));
    k.wB = V::Set16(int16_t(w.b));
    // The colour's terms by byte place, in the order the widenings give.
    const typename V::Vector c = V::Set32(int32_t(colour)), wC = V::Set16(int16_t(w.c));
    k.cLow = Term<V>(V::WidenLow(c), wC);
    k.cHigh = Term<V>(V::WidenHigh(c), wC);
    k.alphaWeights = V::Set32(int32_t(uint32_t(w.a) | uint32_t(w.b) << 16));
    k.alphaColour = V::Set32(w.c * 255);
    switch (kind) {
        case zova::Crossfade::Zerivodur: MixRun<V, zova::Crossfade::Zerivodur>(k, a, b, out, n); break;
        case zova::Crossfade::Colour: MixRun<V, zova::Crossfade::Colour>(k, a, b, out, n); break;
        case zova::Crossfade::Maximum: MixRun<V, zova::Crossfade::Maximum>(k, a, b, out, n); break;
        default: MixRun<V, zova::Crossfade::Difference>(k, a, b, out, n); break;
    }
    return true;
}

}  // namespace line_form
}  // namespace zova_editor
