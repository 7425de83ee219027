// The Transform line on SSE2, one word at a time: the words of the four
// taps in one register, their bytes interleaved in pairs (taps 0 and 1,
// taps 2 and 3) and widened to 16 bits, so that one multiply-add of each
// pair by its two weights gives the four byte sums of two taps. Built with
// -msse2.
//
// The multiply-add takes the weights as signed 16-bit numbers: exact for
// weights below 32768 (every product below 2^23); an entry with a heavier
// used tap takes the scalar form. Unused taps weigh 0; a tap outside its
// frame reads the zero word instead (and an unused tap reads either its
// frame's word or the zero word: with weight 0 both add nothing).
#include <emmintrin.h>

#include "lines.h"

namespace zova {

namespace {

const uint32_t kZeroWord = 0;

// The 16-bit weight lanes of the used taps, by tapCount 1 to 4.
alignas(16) const uint16_t kUsedWeights[kMaxTaps + 1][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0xFFFF, 0, 0, 0, 0, 0, 0, 0},
    {0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0},
    {0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0},
    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
};

// The word a tap reads, in the low lane.
inline __attribute__((always_inline)) __m128i TapWord(const MapTap& tap, const uint32_t* frame,
                                                      uint32_t limit) {
    const uint32_t index = uint32_t(tap.wordIndex);
    const uint32_t* at = index < limit ? frame + index : &kZeroWord;
    return _mm_cvtsi32_si128(int(*at));
}

}  // namespace

namespace sse2 {

void TransformLine(uint32_t* dest, const MapEntry* entries, uint32_t words,
                   const TransformSources& sources) {
    const __m128i zero = _mm_setzero_si128(), lowByte = _mm_set1_epi32(0xFF);
    for (uint32_t x = 0; x < words; ++x) {
        const MapEntry& e = entries[x];
        const uint32_t taps = TapsOf(e);
        if (taps == 0) {
            dest[x] = AlphaOnly(dest[x], e);
            continue;
        }
        // Weights w0..w3 in 16-bit lanes 0..3, 0 for unused taps.
        __m128i w = _mm_insert_epi16(zero, e.taps[0].weight, 0);
        w = _mm_insert_epi16(w, e.taps[1].weight, 1);
        w = _mm_insert_epi16(w, e.taps[2].weight, 2);
        w = _mm_insert_epi16(w, e.taps[3].weight, 3);
        w = _mm_and_si128(w, _mm_load_si128(reinterpret_cast<const __m128i*>(kUsedWeights[taps])));
        if (_mm_movemask_epi8(w) & 0xAA) {  // a weight of 32768 or more
            dest[x] = scalar::TransformWord(dest[x], e, sources);
            continue;
        }
        const uint32_t* frame = sources.frame[e.sourceIndex];
        const uint32_t limit = sources.limit[e.sourceIndex];
        // Byte k of tap 0 beside byte k of tap 1, k = 0..3, then the same of
        // taps 2 and 3.
        const __m128i pairs =
            _mm_unpacklo_epi8(_mm_unpacklo_epi32(TapWord(e.taps[0], frame, limit),
                                                 TapWord(e.taps[2], frame, limit)),
                              _mm_unpacklo_epi32(TapWord(e.taps[1], frame, limit),
                                                 TapWord(e.taps[3], frame, limit)));
        const __m128i sums =
            _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), _mm_shuffle_epi32(w, 0x00)),
                          _mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), _mm_shuffle_epi32(w, 0x55)));
        const __m128i bytes = _mm_and_si128(_mm_srli_epi32(sums, 14), lowByte);
        const uint32_t low3 =
            uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(bytes, zero), zero))) &
            0x00FFFFFFu;
        const uint32_t sum3 = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(sums, 3)));
        dest[x] = low3 | (AlphaOf(sum3, e.alpha) & 0xFFu) << 24;
    }
}

}  // namespace sse2
}  // namespace zova
