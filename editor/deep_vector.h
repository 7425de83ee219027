// The 16-bit and float lines written once over the vector width: each form
// (deep_sse2.cpp, deep_avx2.cpp, deep_avx512.cpp) includes this with its own operations
// (a struct V of static functions on V::F, V::kLanes floats wide) and is
// built for its instruction set alone. Per lane, in the scalar form's order
// (DeepLane, deep_lines.h):
//   sum  = (wa x A + wb x B) + wc x C
//   lane = sum on Sum and alpha lanes, |wa x A - wb x B| (Difference) or
//          max(wa x A, wb x B) (Maximum) on the others
// and for 16-bit values the result rounded to nearest (ties to even) and
// limited to 0..65535. What is left after the whole patterns of lanes goes
// to the scalar form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "deep_lines.h"

namespace zova_editor {
namespace deep_vector {

// A lane pattern repeats every lcm(channels, lanes) lanes: one vector for
// RGBA, three for RGB (lanes 4, 8 or 16).
constexpr uint32_t kMaxPeriod = 3;

template <typename V>
struct Lanes {
    uint32_t period;                   // vectors before the pattern repeats
    typename V::F colour[kMaxPeriod];  // wc x C of each lane
    typename V::F alpha[kMaxPeriod];   // all ones on the alpha lanes
};

template <typename V>
Lanes<V> LanesOf(const DeepWeights& w, uint32_t channels) {
    Lanes<V> lanes;
    lanes.period = channels == 4 ? 1 : 3;
    for (uint32_t v = 0; v < lanes.period; ++v) {
        float colour[V::kLanes];
        int32_t alpha[V::kLanes];
        for (uint32_t l = 0; l < V::kLanes; ++l) {
            const uint32_t k = (v * V::kLanes + l) % channels;
            colour[l] = w.c * w.colour[k];
            alpha[l] = channels == 4 && k == 3 ? -1 : 0;
        }
        lanes.colour[v] = V::LoadFloats(colour);
        lanes.alpha[v] = V::LoadMask(alpha);
    }
    return lanes;
}

template <typename V>
__attribute__((always_inline)) inline typename V::F MixLanes(DeepMix mix, typename V::F wa,
                                                             typename V::F wb, typename V::F a,
                                                             typename V::F b, typename V::F colour,
                                                             typename V::F alpha) {
    const typename V::F pa = V::Mul(wa, a), pb = V::Mul(wb, b);
    const typename V::F sum = V::Add(V::Add(pa, pb), colour);
    if (mix == DeepMix::Sum) return sum;
    const typename V::F other = mix == DeepMix::Difference ? V::Abs(V::Sub(pa, pb)) : V::Max(pa, pb);
    return V::Select(alpha, sum, other);
}

// Whole patterns of lanes, from a pixel boundary (a pattern is whole
// pixels); returns the pixels done.
template <typename V, typename T>
uint32_t MixPatterns(const DeepWeights& w, const T* a, const T* b, T* out, uint32_t pixels,
                     uint32_t channels) {
    const Lanes<V> lanes = LanesOf<V>(w, channels);
    const typename V::F wa = V::Set(w.a), wb = V::Set(w.b);
    const size_t patternLanes = size_t(lanes.period) * V::kLanes;
    const size_t patterns = size_t(pixels) * channels / patternLanes;
    for (size_t n = 0; n < patterns; ++n) {
        const size_t first = n * patternLanes;
        for (uint32_t v = 0; v < lanes.period; ++v) {
            const size_t i = first + size_t(v) * V::kLanes;
            V::Store(out + i, MixLanes<V>(w.mix, wa, wb, V::Load(a + i), V::Load(b + i),
                                          lanes.colour[v], lanes.alpha[v]));
        }
    }
    return uint32_t(patterns * patternLanes / channels);
}

template <typename V>
void MixFloatLine(const DeepWeights& w, const float* a, const float* b, float* out,
                  uint32_t pixels, uint32_t channels) {
    const uint32_t done = MixPatterns<V>(w, a, b, out, pixels, channels);
    const size_t at = size_t(done) * channels;
    scalar::MixFloatLine(w, a + at, b + at, out + at, pixels - done, channels);
}

template <typename V>
void MixShortLine(const DeepWeights& w, const uint16_t* a, const uint16_t* b, uint16_t* out,
                  uint32_t pixels, uint32_t channels) {
    const uint32_t done = MixPatterns<V>(w, a, b, out, pixels, channels);
    const size_t at = size_t(done) * channels;
    scalar::MixShortLine(w, a + at, b + at, out + at, pixels - done, channels);
}

}  // namespace deep_vector
}  // namespace zova_editor
