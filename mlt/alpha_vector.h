// The SIMD form of the alpha words, written once over the vector width:
// each word's two alpha bytes side by side as 16-bit lanes, one
// multiply-add of pairs with (wA, wB), plus wC x 255, shifted.
#pragma once

#include "alpha_lines.h"
#include "vector_ops.h"

namespace zova_mlt {
namespace {

template <class V>
void AlphaWordsOf(uint32_t* alpha, const uint32_t* a, const uint32_t* b, size_t words,
                  const AlphaWeights& w) {
    using Vec = typename V::Vec;
    const Vec weights = V::Set32(uint32_t(w.a) | uint32_t(w.b) << 16);
    const Vec colour = V::Set32(uint32_t(w.c * 255));
    for (size_t x = 0; x + V::kWords <= words; x += V::kWords) {
        // alphaA in the low 16 bits of each lane, alphaB in the high.
        const Vec pairs = V::Or(V::template ShiftRight32<24>(V::Load(a + x)),
                                V::template ShiftLeft32<16>(V::template ShiftRight32<24>(V::Load(b + x))));
        const Vec sum = V::Add32(V::MulAddPairs16(pairs, weights), colour);
        V::Store(alpha + x, V::template ShiftLeft32<24>(V::template ShiftRight32<14>(sum)));
    }
}

}  // namespace
}  // namespace zova_mlt
