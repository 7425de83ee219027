// The alpha rule of the editors' transitions on runs of RGBA words: for
// each word, (wA x alphaA + wB x alphaB + wC x 255) >> 14, limited to
// 0..255, put in byte 3 of an otherwise zero word. The forms per
// instruction set give the same words; the SIMD ones take whole steps, and
// only weights each in 0..16384 summing to at most 16384 (the transitions'
// own), for which the sum needs no limit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zova_mlt {

struct AlphaWeights {
    int32_t a, b, c;
};

// The rule for one pair of alpha bytes, on signed 32-bit numbers with an
// arithmetic shift.
inline uint32_t AlphaOf(const AlphaWeights& w, uint32_t alphaA, uint32_t alphaB) {
    const int32_t sum =
        int32_t(uint32_t(w.a) * alphaA + uint32_t(w.b) * alphaB + uint32_t(w.c) * 255u);
    const int32_t value = sum >> 14;
    return value < 0 ? 0u : value > 255 ? 255u : uint32_t(value);
}

// Whether the SIMD forms are exact for the weights.
inline bool AlphaSimdExact(const AlphaWeights& w) {
    return w.a >= 0 && w.b >= 0 && w.c >= 0 && int64_t(w.a) + w.b + w.c <= 16384;
}

#define ZOVA_ALPHA_WORDS(name)                                                            \
    void name(uint32_t* alpha, const uint32_t* a, const uint32_t* b, size_t words, \
              const AlphaWeights& w)

namespace scalar {
ZOVA_ALPHA_WORDS(AlphaWords);
}
namespace sse2 {
constexpr size_t kAlphaStep = 4;
ZOVA_ALPHA_WORDS(AlphaWords);
}
namespace avx2 {
constexpr size_t kAlphaStep = 8;
ZOVA_ALPHA_WORDS(AlphaWords);
}

#undef ZOVA_ALPHA_WORDS

}  // namespace zova_mlt
