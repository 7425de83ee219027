// The SIMD form of the Edge line, written once over the vector width
// (vector_ops.h) and instantiated by edge_sse2.cpp and edge_avx2.cpp.
// `words` is a whole number of vectors; the form gives, byte for byte, what
// the scalar form gives.
//
// The measures v_k = |4C - 2U - L - R| lie in 0..1020: they are formed in
// 16-bit lanes (the low or high half of the words at a time) by a Measures
// policy, and the unsigned saturating pack limits them to 255. Byte 3 is
// then worked out from the limited bytes s_k = min(v_k, 255):
//   min(v_0 + 2 v_1 + 2 v_2, 255) = min(s_0 + 2 s_1 + 2 s_2, 255)
// since both sides are 255 once any v_k exceeds 255; with saturating byte
// additions every partial sum is limited the same way.
#pragma once

#include "edge_lines.h"
#include "vector_ops.h"

namespace zova {
namespace {

// The measures on plain SSE2 operations: bytes widened to 16 bits, then
// shifts and subtractions. Lane 3 of each word (from byte 3) is not used.
template <class V>
struct WidenedMeasures {
    using Vec = typename V::Vec;
    static Vec Of(Vec c, Vec l, Vec r, Vec u) {
        const Vec d = V::Sub16(V::Sub16(V::template ShiftLeft16<2>(c), V::template ShiftLeft16<1>(u)),
                               V::Add16(l, r));
        return V::Max16(d, V::Sub16(V::Zero(), d));
    }
    static Vec Low(Vec c, Vec l, Vec r, Vec u) {
        return Of(V::WidenLow(c), V::WidenLow(l), V::WidenLow(r), V::WidenLow(u));
    }
    static Vec High(Vec c, Vec l, Vec r, Vec u) {
        return Of(V::WidenHigh(c), V::WidenHigh(l), V::WidenHigh(r), V::WidenHigh(u));
    }
};

template <class V, class Measures>
void EdgeVectorLine(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
    using Vec = typename V::Vec;
    const Vec bytes012 = V::Set32(0x00FFFFFFu);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec vc = V::Load(c + x), vl = V::Load(c + x - 1), vr = V::Load(c + x + 1);
        const Vec vu = V::Load(u + x);
        const Vec s = V::PackBytes(Measures::Low(vc, vl, vr, vu), Measures::High(vc, vl, vr, vu));
        // Shifted within each pair of words, byte 3 of a word receives its
        // own byte 0, 1 or 2.
        const Vec twice = V::SaturatingAddBytes(s, s);
        const Vec byte3 = V::SaturatingAddBytes(
            V::template ShiftLeft64<24>(s),
            V::SaturatingAddBytes(V::template ShiftLeft64<16>(twice), V::template ShiftLeft64<8>(twice)));
        V::Store(dest + x, V::Or(V::And(bytes012, s), V::AndNot(bytes012, byte3)));
    }
}

}  // namespace
}  // namespace zova
