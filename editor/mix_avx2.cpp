// The one-pass line form (mix_line_form.h) on AVX2, eight pixels at a time.
// Built with -mavx2 and run only where the processor has AVX2.
#include <immintrin.h>

#include "mix_line_form.h"

namespace zova_editor {
namespace avx2 {

namespace {

struct Avx2 {
    using Vector = __m256i;
    // The block loop steps by this and the tail copies are sized by it: 20 pixels run as two
    // blocks, then 4 on copies.
    static constexpr uint32_t kPixels = 8;
    static Vector Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint32_t* p, Vector v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static Vector Set16(int16_t v) { return _mm256_set1_epi16(v); }
    static Vector Set32(int32_t v) { return _mm256_set1_epi32(v); }
    // Unpacking stays inside each 128-bit half, so WidenLow holds pixels 0, 1, 4 and 5, and
    // WidenHigh the rest. PackUs works by halves too, which restores the pixel order.
    static Vector WidenLow(Vector v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static Vector WidenHigh(Vector v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    static Vector ShiftLeft16(Vector v, int n) { return _mm256_slli_epi16(v, n); }
    static Vector MulHi16(Vector a, Vector b) { return _mm256_mulhi_epi16(a, b); }
    static Vector Add16(Vector a, Vector b) { return _mm256_add_epi16(a, b); }
    static Vector PackUs(Vector low, Vector high) { return _mm256_packus_epi16(low, high); }
    // Stops at 0, so of the two opposite differences at least one is 0 and Or leaves the distance:
    // 200 and 50 give 150 and 0.
    static Vector SubsU8(Vector a, Vector b) { return _mm256_subs_epu8(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector ShiftRight32(Vector v, int n) { return _mm256_srli_epi32(v, n); }
    static Vector ShiftLeft32(Vector v, int n) { return _mm256_slli_epi32(v, n); }
    static Vector BlendOddWords(Vector even, Vector odd) { return _mm256_blend_epi16(even, odd, 0xAA); }
    static Vector MaddPairs(Vector a, Vector b) { return _mm256_madd_epi16(a, b); }
    static Vector Max16(Vector a, Vector b) { return _mm256_max_epi16(a, b); }
    static Vector Add32(Vector a, Vector b) { return _mm256_add_epi32(a, b); }
    static Vector TakeByte3(Vector rest, Vector byte3) {
        // The blend looks at the top bit of each mask byte, so byte 3 alone comes from the shifted
        // alpha sum and the sum's leftover fraction bits below it are dropped.
        return _mm256_blendv_epi8(rest, byte3, _mm256_set1_epi32(int32_t(0xFF000000u)));
    }
};

}  // namespace

// Returns false with out untouched when AlphaInRange refuses the weights; the line is then still
// unmixed.
bool MixRgbaLine(zova::Crossfade kind, const AlphaWeights& w, uint32_t colour, const uint32_t* a,
                 const uint32_t* b, uint32_t* out, uint32_t n) {
    return line_form::MixRgbaLine<Avx2>(kind, w, colour, a, b, out, n);
}

}  // namespace avx2
}  // namespace zova_editor
