// The one-pass line form (mix_line_form.h) on AVX-512 (F and BW), sixteen
// pixels at a time. Built with -mavx512f -mavx512bw and run only where the
// processor has them (zova::BestIsa).
#include <immintrin.h>

#include "mix_line_form.h"

namespace zova_editor {
namespace avx512 {

namespace {

struct Avx512 {
    using Vector = __m512i;
    static constexpr uint32_t kPixels = 16;
    static Vector Load(const uint32_t* p) { return _mm512_loadu_si512(p); }
    static void Store(uint32_t* p, Vector v) { _mm512_storeu_si512(p, v); }
    static Vector Set16(int16_t v) { return _mm512_set1_epi16(v); }
    static Vector Set32(int32_t v) { return _mm512_set1_epi32(v); }
    static Vector WidenLow(Vector v) { return _mm512_unpacklo_epi8(v, _mm512_setzero_si512()); }
    static Vector WidenHigh(Vector v) { return _mm512_unpackhi_epi8(v, _mm512_setzero_si512()); }
    static Vector ShiftLeft16(Vector v, int n) { return _mm512_slli_epi16(v, unsigned(n)); }
    // Keeps the high half of the signed product. Term passes 4x, so 255 under weight 8192 gives
    // 1020 * 8192 >> 16 = 127, its fraction lost before the terms are added.
    static Vector MulHi16(Vector a, Vector b) { return _mm512_mulhi_epi16(a, b); }
    static Vector Add16(Vector a, Vector b) { return _mm512_add_epi16(a, b); }
    // Packs within each 128-bit quarter, as the widenings unpack, so pixels return in order
    // without a permute across quarters. Signed words below 0 become 0, those above 255 become
    // 255.
    static Vector PackUs(Vector low, Vector high) { return _mm512_packus_epi16(low, high); }
    static Vector SubsU8(Vector a, Vector b) { return _mm512_subs_epu8(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm512_or_si512(a, b); }
    static Vector ShiftRight32(Vector v, int n) { return _mm512_srli_epi32(v, unsigned(n)); }
    static Vector ShiftLeft32(Vector v, int n) { return _mm512_slli_epi32(v, unsigned(n)); }
    static Vector BlendOddWords(Vector even, Vector odd) {
        // One mask bit per 16-bit word, the odd ones set: alphaA stays in a pixel's low word and
        // alphaB lands in its high word, matching the order of the weights in alphaWeights.
        return _mm512_mask_blend_epi16(0xAAAAAAAAu, even, odd);
    }
    static Vector MaddPairs(Vector a, Vector b) { return _mm512_madd_epi16(a, b); }
    static Vector Max16(Vector a, Vector b) { return _mm512_max_epi16(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm512_add_epi32(a, b); }
    static Vector TakeByte3(Vector rest, Vector byte3) {
        // One mask bit per byte; 8 is binary 1000, byte 3 of a pixel. Both alphas 255 under
        // weights of 8192 sum to 4177920, which shifted left by 10 has 255 there.
        return _mm512_mask_blend_epi8(0x8888888888888888ull, rest, byte3);
    }
};

}  // namespace

bool MixRgbaLine(zova::Crossfade kind, const AlphaWeights& w, uint32_t colour, const uint32_t* a,
                 const uint32_t* b, uint32_t* out, uint32_t n) {
    return line_form::MixRgbaLine<Avx512>(kind, w, colour, a, b, out, n);
}

}  // namespace avx512
}  // namespace zova_editor
