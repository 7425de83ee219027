// The SIMD form of the Edge line, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp and avx2.cpp.
// `words` is a whole number of vectors; the form gives, byte for byte, what
// the scalar form gives.
//
// The measures v_k = |4C - 2U - L - R| lie in 0..1020: a Measures policy
// forms them in 16-bit lanes (the low or high half of the words at a time),
// and the unsigned saturating pack limits them to 255. The policy then puts
// byte 3 in, worked out from the limited bytes s_k = min(v_k, 255):
//   min(v_0 + 2 v_1 + 2 v_2, 255) = min(s_0 + 2 s_1 + 2 s_2, 255)
// since both sides are 255 once any v_k exceeds 255.
#pragma once

#include "lines.h"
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
    // Byte 3 by saturating byte additions, each partial sum limited as the
    // whole is: shifted within each pair of words, byte 3 of a word receives
    // its own byte 0, 1 or 2.
    static Vec WithByte3(Vec s) {
        const Vec bytes012 = V::Set32(0x00FFFFFFu);
        const Vec twice = V::SaturatingAddBytes(s, s);
        const Vec byte3 = V::SaturatingAddBytes(
            V::template ShiftLeft64<24>(s),
            V::SaturatingAddBytes(V::template ShiftLeft64<16>(twice), V::template ShiftLeft64<8>(twice)));
        return V::Or(V::And(bytes012, s), V::AndNot(bytes012, byte3));
    }
};

// The stores go to whole vectors of dest from its first word on a vector
// boundary: a store split over two cache lines costs about twice as much.
// The first vector, before that word, and the last, after the last whole
// vector from it, are stored where they fall, over words that the aligned
// run also writes, with the same bytes (dest is no source).
template <class V, class Measures>
void EdgeVectorLine(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
    using Vec = typename V::Vec;
    auto vector = [&](uint32_t x) __attribute__((always_inline)) {
        const Vec vc = V::Load(c + x), vl = V::Load(c + x - 1), vr = V::Load(c + x + 1);
        const Vec vu = V::Load(u + x);
        const Vec s = V::PackBytes(Measures::Low(vc, vl, vr, vu), Measures::High(vc, vl, vr, vu));
        V::Store(dest + x, Measures::WithByte3(s));
    };
    uint32_t x = (V::kWords - uint32_t(reinterpret_cast<uintptr_t>(dest) / 4) % V::kWords) % V::kWords;
    if (x != 0) vector(0);
#pragma GCC unroll 2
    for (; x + V::kWords <= words; x += V::kWords) vector(x);
    if (x < words) vector(words - V::kWords);
}

}  // namespace
}  // namespace zova
