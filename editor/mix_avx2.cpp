// The editors' whole rule for a run of RGBA pixels in one pass on AVX2,
// eight pixels at a time: bytes 0..2 by the lane arithmetic of the
// crossfade, byte 3 by MixedAlpha, each pixel read once and written once.
// Built with -mavx2 and run only where the processor has AVX2.
#include <immintrin.h>

#include <cstring>

#include "alpha_lines.h"

namespace zova_editor {
namespace avx2 {

namespace {

// Each byte x of a lane pair as the lane arithmetic's term
// floor(4x * w / 65536): the high half of (x << 2) times w, signed 16-bit.
__attribute__((always_inline)) inline __m256i Term(__m256i x16, __m256i w) {
    return _mm256_mulhi_epi16(_mm256_slli_epi16(x16, 2), w);
}

struct Constants {
    __m256i wA, wB, cLow, cHigh, alphaWeights, alphaColour, byte3;
};

// Eight pixels of a and b mixed into out (out may be a or b).
template <zova::Crossfade kKind>
__attribute__((always_inline)) inline void MixEight(const Constants& k, const uint32_t* a,
                                                     const uint32_t* b, uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    const __m256i taLow = Term(_mm256_unpacklo_epi8(va, zero), k.wA);
    const __m256i taHigh = Term(_mm256_unpackhi_epi8(va, zero), k.wA);
    const __m256i tbLow = Term(_mm256_unpacklo_epi8(vb, zero), k.wB);
    const __m256i tbHigh = Term(_mm256_unpackhi_epi8(vb, zero), k.wB);
    __m256i colour;
    if (kKind == zova::Crossfade::Difference) {
        // |saturate(ta) - saturate(tb)|
        const __m256i sa = _mm256_packus_epi16(taLow, taHigh), sb = _mm256_packus_epi16(tbLow, tbHigh);
        colour = _mm256_or_si256(_mm256_subs_epu8(sa, sb), _mm256_subs_epu8(sb, sa));
    } else {
        // saturate(ta + tb [+ tc]), the sums wrapping at 16 bits
        __m256i low = _mm256_add_epi16(taLow, tbLow), high = _mm256_add_epi16(taHigh, tbHigh);
        if (kKind == zova::Crossfade::Colour) {
            low = _mm256_add_epi16(low, k.cLow);
            high = _mm256_add_epi16(high, k.cHigh);
        }
        colour = _mm256_packus_epi16(low, high);
    }
    // The alpha as MergeAlpha's AVX2 form makes it.
    const __m256i pairs =
        _mm256_blend_epi16(_mm256_srli_epi32(va, 24), _mm256_srli_epi32(vb, 8), 0xAA);
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(pairs, k.alphaWeights), k.alphaColour);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_blendv_epi8(colour, _mm256_slli_epi32(sum, 10), k.byte3));
}

template <zova::Crossfade kKind>
void MixRun(const Constants& k, const uint32_t* a, const uint32_t* b, uint32_t* out, uint32_t n) {
    uint32_t x = 0;
    for (; x + 8 <= n; x += 8) MixEight<kKind>(k, a + x, b + x, out + x);
    if (x == n) return;
    // The last 1 to 7 pixels through the same form, on copies.
    uint32_t lastA[8] = {}, lastB[8] = {}, mixed[8];
    const uint32_t rest = n - x;
    std::memcpy(lastA, a + x, rest * sizeof *a);
    std::memcpy(lastB, b + x, rest * sizeof *b);
    MixEight<kKind>(k, lastA, lastB, mixed);
    std::memcpy(out + x, mixed, rest * sizeof *out);
}

}  // namespace

bool MixRgbaLine(zova::Crossfade kind, const AlphaWeights& w, uint32_t colour, const uint32_t* a,
                 const uint32_t* b, uint32_t* out, uint32_t n) {
    if (kind == zova::Crossfade::Maximum || !AlphaInRange(w)) return false;
    const AlphaWeights& alpha = w;
    Constants k;
    k.wA = _mm256_set1_epi16(int16_t(uint16_t(uint32_t(w.a))));
    k.wB = _mm256_set1_epi16(int16_t(uint16_t(uint32_t(w.b))));
    // The colour's terms by byte place, in the order the unpacks give.
    const __m256i c = _mm256_set1_epi32(int32_t(colour));
    const __m256i wC = _mm256_set1_epi16(int16_t(uint16_t(uint32_t(w.c))));
    k.cLow = Term(_mm256_unpacklo_epi8(c, _mm256_setzero_si256()), wC);
    k.cHigh = Term(_mm256_unpackhi_epi8(c, _mm256_setzero_si256()), wC);
    k.alphaWeights = _mm256_set1_epi32(int32_t(uint32_t(alpha.a) | uint32_t(alpha.b) << 16));
    k.alphaColour = _mm256_set1_epi32(alpha.c * 255);
    k.byte3 = _mm256_set1_epi32(int32_t(0xFF000000u));
    switch (kind) {
        case zova::Crossfade::Zerivodur: MixRun<zova::Crossfade::Zerivodur>(k, a, b, out, n); break;
        case zova::Crossfade::Colour: MixRun<zova::Crossfade::Colour>(k, a, b, out, n); break;
        default: MixRun<zova::Crossfade::Difference>(k, a, b, out, n); break;
    }
    return true;
}

}  // namespace avx2
}  // namespace zova_editor
