// The lane arithmetic of the crossfade lines on MMX instructions, one pair
// of words per step. Built with -mmmx; every line ends with _mm_empty, so
// floating-point code after it works.
#include <mmintrin.h>

#include <cstring>

#include "lines.h"

namespace zova {

namespace {

// Pairs of words need not be 8-byte aligned (odd lines of odd widths).
inline __m64 LoadPair(const uint32_t* p) {
    __m64 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void StorePair(uint32_t* p, __m64 v) { std::memcpy(p, &v, sizeof v); }

// term(x, w) of the four bytes of the low or high word of a pair.
inline __m64 TermLow(__m64 pair, __m64 w) {
    return _mm_mulhi_pi16(_mm_slli_pi16(_mm_unpacklo_pi8(pair, _mm_setzero_si64()), 2), w);
}
inline __m64 TermHigh(__m64 pair, __m64 w) {
    return _mm_mulhi_pi16(_mm_slli_pi16(_mm_unpackhi_pi8(pair, _mm_setzero_si64()), 2), w);
}

struct Terms {
    __m64 a0, a1, b0, b1;  // of a's and b's low and high word
};

struct LaneZerivodur {
    static __m64 Combine(const Terms& t, __m64) {
        return _mm_packs_pu16(_mm_add_pi16(t.a0, t.b0), _mm_add_pi16(t.a1, t.b1));
    }
};
struct LaneColour {
    static __m64 Combine(const Terms& t, __m64 tc) {
        return _mm_packs_pu16(_mm_add_pi16(_mm_add_pi16(t.a0, t.b0), tc),
                              _mm_add_pi16(_mm_add_pi16(t.a1, t.b1), tc));
    }
};
// |sat(ta) - sat(tb)| as the OR of both saturated byte differences.
struct LaneDifference {
    static __m64 Combine(const Terms& t, __m64) {
        const __m64 a = _mm_packs_pu16(t.a0, t.a1), b = _mm_packs_pu16(t.b0, t.b1);
        return _mm_or_si64(_mm_subs_pu8(a, b), _mm_subs_pu8(b, a));
    }
};

template <class Op>
void LanesLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
               const CrossfadeWeights& w) {
    const __m64 wa = _mm_set1_pi16(int16_t(w.a)), wb = _mm_set1_pi16(int16_t(w.b));
    const __m64 tc = TermLow(_mm_cvtsi32_si64(int(w.colour)), _mm_set1_pi16(int16_t(w.c)));
    for (uint32_t x = 0; x < words; x += 2) {
        const __m64 va = LoadPair(a + x), vb = LoadPair(b + x);
        const Terms t = {TermLow(va, wa), TermHigh(va, wa), TermLow(vb, wb), TermHigh(vb, wb)};
        StorePair(out + x, Op::Combine(t, tc));
    }
    _mm_empty();
}

}  // namespace

namespace mmx {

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

}  // namespace mmx
}  // namespace zova
