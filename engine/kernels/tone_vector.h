// The SIMD forms of BW, written once over the vector width (vector_ops.h)
// and instantiated by tone_sse2.cpp and tone_avx2.cpp. `words` is a whole
// number of vectors; each form gives, byte for byte, what its scalar form
// gives.
#pragma once

#include "tone_lines.h"
#include "vector_ops.h"

namespace zova {
namespace {

// grey = (299 r + 587 g + 114 b) / 1000, each word in its own 32-bit lane:
//  - the word's 16-bit halves as byte pairs (b, r) and (g, a), multiplied
//    and added pairwise by (114, 299) and (587, 0): the sum x, 0..255000;
//  - x / 1000 = (x >> 3) / 125, and for y below 32768,
//    y / 125 = (y * 33555) >> 22: the high half of the 16-bit product,
//    shifted right by 6 (the lane's high 16 bits are 0 throughout).
// Byte 3 of dest keeps its value.
template <class V>
void BwBgraLine(uint32_t* dest, const uint32_t* source, uint32_t words) {
    using Vec = typename V::Vec;
    const Vec lowBytes = V::Set32(0x00FF00FFu);
    const Vec blueRed = V::Set32((299u << 16) | 114u);
    const Vec greenAlpha = V::Set32(587u);
    const Vec by125 = V::Set32(33555u);
    const Vec alpha = V::Set32(0xFF000000u);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec s = V::Load(source + x);
        const Vec sum = V::Add32(V::MulAddPairs16(V::And(s, lowBytes), blueRed),
                                 V::MulAddPairs16(V::template ShiftRight16<8>(s), greenAlpha));
        const Vec grey = V::template ShiftRight32<6>(
            V::MulHighUnsigned16(V::template ShiftRight32<3>(sum), by125));
        const Vec grey3 =
            V::Or(grey, V::Or(V::template ShiftLeft32<8>(grey), V::template ShiftLeft32<16>(grey)));
        V::Store(dest + x, V::Or(grey3, V::And(V::Load(dest + x), alpha)));
    }
}

// (128, Y0, 128, Y1) of each source word.
template <class V>
void BwYuvLine(uint32_t* dest, const uint32_t* source, uint32_t words) {
    using Vec = typename V::Vec;
    const Vec lumas = V::Set32(0xFF00FF00u);
    const Vec neutral = V::Set32(0x00800080u);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        V::Store(dest + x, V::Or(V::And(V::Load(source + x), lumas), neutral));
    }
}

}  // namespace
}  // namespace zova
