// The forms of the 16-bit and float lines (deep_mix.h) per instruction set,
// each giving the same values: the scalar form states the arithmetic, lane
// by lane, in the order the vector forms keep (the products, their sum, then
// the colour's term), without contracted multiply-adds.
#pragma once

#include <cmath>
#include <cstdint>

#include "deep_mix.h"

namespace zova_editor {

// One lane of channel k of a pixel: alpha (k == 3 of four channels) is
// always a Sum.
inline float DeepLane(const DeepWeights& w, float a, float b, uint32_t k, bool alpha) {
    const float pa = w.a * a, pb = w.b * b;
    if (w.mix == DeepMix::Sum || alpha) return (pa + pb) + w.c * w.colour[k];
    if (w.mix == DeepMix::Difference) {
        return std::fabs(pa - pb);
    }
    return pa > pb ? pa : pb;
}

#define ZOVA_DEEP_LINES                                                                      \
    void MixFloatLine(const DeepWeights& w, const float* a, const float* b, float* out,      \
                      uint32_t pixels, uint32_t channels);                                   \
    void MixShortLine(const DeepWeights& w, const uint16_t* a, const uint16_t* b,            \
                      uint16_t* out, uint32_t pixels, uint32_t channels);

namespace scalar {
ZOVA_DEEP_LINES
}
namespace sse2 {
ZOVA_DEEP_LINES
}
namespace avx2 {
ZOVA_DEEP_LINES
}
namespace avx512 {
ZOVA_DEEP_LINES
}

#undef ZOVA_DEEP_LINES

}  // namespace zova_editor
