// The SIMD forms of the tone lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp and avx2.cpp.
// `words` is a whole number of vectors; each form gives, byte for byte,
// what its scalar form gives.
//
// The Duotones read their table through `Lookup`, which each instruction set
// supplies: Lookup::Entries(table, index) is the vector of table[index] of
// each 32-bit lane (AVX2 gathers the entries, SSE2 loads them one by one).
// Every index handed to it is one the scalar form would use, 0..2040 for
// BGRA and a luma byte for YU10, so no table is read past its entries.
#pragma once

#include "lines.h"
#include "vector_ops.h"

namespace zova {
namespace {

#define ZOVA_TONE_OP static inline __attribute__((always_inline))

// 299 r + 587 g + 114 b of each BGRA word, in its own 32-bit lane,
// 0..255000: the word's 16-bit halves as byte pairs (b, r) and (g, a),
// multiplied and added pairwise by (114, 299) and (587, 0).
template <class V>
ZOVA_TONE_OP typename V::Vec WeightedRgb(typename V::Vec s) {
    const typename V::Vec lowBytes = V::Set32(0x00FF00FFu);
    return V::Add32(V::MulAddPairs16(V::And(s, lowBytes), V::Set32((299u << 16) | 114u)),
                    V::MulAddPairs16(V::template ShiftRight16<8>(s), V::Set32(587u)));
}

// The Duotone index of each BGRA word: sum / 125 of its WeightedRgb sum,
// exactly, as the high 32 bits of the 64-bit product sum * M, where
// M = ceil(2^32 / 125) = 34359739 and 125 M = 2^32 + 79. Then
//   sum * M / 2^32 = sum / 125 + 79 sum / (125 * 2^32),
// and with sum = 125 q + r, 0 <= r <= 124, this is
//   q + (r + 79 sum / 2^32) / 125.
// For sum <= 255000, 79 sum / 2^32 <= 20145000 / 2^32 < 0.005, so
// r + 79 sum / 2^32 lies in [0, 125): the floor is q for every sum a word
// can give (tests check all 2^24 colours). The products come from the even
// lanes (the low 32 bits of each 64-bit half) and from the odd lanes
// shifted down onto them; their high halves go back to each lane's place.
template <class V>
ZOVA_TONE_OP typename V::Vec DuotoneIndex(typename V::Vec s) {
    using Vec = typename V::Vec;
    const Vec by125 = V::Set32(34359739u);
    const Vec oddLanes = V::Set4x32(0, -1, 0, -1);
    const Vec sum = WeightedRgb<V>(s);
    const Vec even = V::template ShiftRight64<32>(V::MulEvenUnsigned32(sum, by125));
    const Vec odd =
        V::And(V::MulEvenUnsigned32(V::template ShiftRight64<32>(sum), by125), oddLanes);
    return V::Or(even, odd);
}

// The Duotone value of each YU10 word (C0, Y0, C2, Y1): e0 = T[Y0],
// e1 = T[Y1], then ((e0.0 + e1.0) >> 1, e0.1, (e0.2 + e1.2) >> 1, e1.3).
// The chroma bytes are summed as 16-bit lanes (at most 510, so nothing
// carries out of a lane) and halved in them.
template <class V, class Lookup>
ZOVA_TONE_OP typename V::Vec DuotoneYuvWords(typename V::Vec own, const uint32_t* table) {
    using Vec = typename V::Vec;
    const Vec chroma = V::Set32(0x00FF00FFu);
    const Vec y0 = V::And(V::template ShiftRight32<8>(own), V::Set32(0xFFu));
    const Vec e0 = Lookup::Entries(table, y0);
    const Vec e1 = Lookup::Entries(table, V::template ShiftRight32<24>(own));
    const Vec mean = V::template ShiftRight16<1>(V::Add16(V::And(e0, chroma), V::And(e1, chroma)));
    return V::Or(mean, V::Or(V::And(e0, V::Set32(0x0000FF00u)), V::And(e1, V::Set32(0xFF000000u))));
}

// Per 32-bit lane, the low 16 bits of a and the high 16 bits of b.
#if defined(__SSE2__)
ZOVA_TONE_OP __m128i LowAndHigh16(__m128i a, __m128i b) {
    const __m128i low = _mm_set1_epi32(0xFFFF);
    return _mm_or_si128(_mm_and_si128(a, low), _mm_andnot_si128(low, b));
}
#endif
#if defined(__AVX2__)
ZOVA_TONE_OP __m256i LowAndHigh16(__m256i a, __m256i b) { return _mm256_blend_epi16(a, b, 0xAA); }
#endif

// The mix of Duotone2, (A * own + B * table) >> 14 of byte k, its low 8
// bits, for A and B that fit in 16 signed bits (-32768..32767, which holds
// every weight of 0..16384). Each 32-bit lane pairs byte k of its own word
// and of its table word as 16-bit halves, (own_k, table_k), and one
// multiply-add by (A, B) gives the whole sum: at most 2 * 32768 * 255 < 2^31
// in size, so it is the wrapping 32-bit sum of the scalar form, bit for bit.
// The byte is bits 14..21 of that sum, which neither the arithmetic shift of
// the scalar form nor the logical shifts here change. No byte needs a lane
// of its own and no shuffle is used. kBytes: the low bytes mixed, 3 or 4;
// with 3, byte 3 keeps the own word's.
template <class V, int kBytes>
ZOVA_TONE_OP typename V::Vec MixBytes(typename V::Vec own, typename V::Vec table,
                                       typename V::Vec weightPair) {
    using Vec = typename V::Vec;
    const Vec evenBytes = V::Set32(0x00FF00FFu);
    // Bytes 0 and 2, and bytes 1 and 3, as the 16-bit halves of each lane.
    const Vec own02 = V::And(own, evenBytes), table02 = V::And(table, evenBytes);
    const Vec own13 = V::template ShiftRight16<8>(own);
    const Vec table13 = V::template ShiftRight16<8>(table);
    auto sumOf = [&](Vec ownLow, Vec tableHigh) {
        return V::MulAddPairs16(LowAndHigh16(ownLow, tableHigh), weightPair);
    };
    const Vec sum0 = sumOf(own02, V::template ShiftLeft32<16>(table02));
    const Vec sum1 = sumOf(own13, V::template ShiftLeft32<16>(table13));
    const Vec sum2 = sumOf(V::template ShiftRight32<16>(own02), table02);
    // Bits 14..21 of each sum moved to its byte.
    const Vec out = V::Or(V::Or(V::And(V::template ShiftRight32<14>(sum0), V::Set32(0x000000FFu)),
                                V::And(V::template ShiftRight32<6>(sum1), V::Set32(0x0000FF00u))),
                          V::And(V::template ShiftLeft32<2>(sum2), V::Set32(0x00FF0000u)));
    if constexpr (kBytes == 4) {
        const Vec sum3 = sumOf(V::template ShiftRight32<16>(own13), table13);
        return V::Or(out, V::And(V::template ShiftLeft32<10>(sum3), V::Set32(0xFF000000u)));
    } else {
        return V::Or(out, V::And(own, V::Set32(0xFF000000u)));
    }
}

// The (A, B) pair of MixBytes in every 32-bit lane: A in the low 16 bits.
template <class V>
ZOVA_TONE_OP typename V::Vec WeightPair(const ToneWeights& w) {
    return V::Set32((uint32_t(w.table) << 16) | (uint32_t(w.own) & 0xFFFFu));
}

// grey = (299 r + 587 g + 114 b) / 1000 of each word:
//  - x / 1000 = (x >> 3) / 125, and for y below 32768,
//    y / 125 = (y * 33555) >> 22: the high half of the 16-bit product,
//    shifted right by 6 (the lane's high 16 bits are 0 throughout).
// Byte 3 of dest keeps its value.
template <class V>
void BwBgraLine(uint32_t* dest, const uint32_t* source, uint32_t words) {
    using Vec = typename V::Vec;
    const Vec by125 = V::Set32(33555u);
    const Vec alpha = V::Set32(0xFF000000u);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec sum = WeightedRgb<V>(V::Load(source + x));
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

// dest = T[index] of each word.
template <class V, class Lookup>
void DuotoneBgraLine(uint32_t* dest, uint32_t words, const uint32_t* table) {
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        V::Store(dest + x, Lookup::Entries(table, DuotoneIndex<V>(V::Load(dest + x))));
    }
}

template <class V, class Lookup>
void DuotoneYuvLine(uint32_t* dest, uint32_t words, const uint32_t* table) {
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        V::Store(dest + x, DuotoneYuvWords<V, Lookup>(V::Load(dest + x), table));
    }
}

// Bytes 0..2 mixed with T[index], byte 3 kept; for 16-bit weights.
template <class V, class Lookup>
void Duotone2BgraLine(uint32_t* dest, uint32_t words, const uint32_t* table,
                      const ToneWeights& w) {
    using Vec = typename V::Vec;
    const Vec weightPair = WeightPair<V>(w);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec own = V::Load(dest + x);
        const Vec entry = Lookup::Entries(table, DuotoneIndex<V>(own));
        V::Store(dest + x, MixBytes<V, 3>(own, entry, weightPair));
    }
}

// All four bytes mixed with the Duotone value; for 16-bit weights.
template <class V, class Lookup>
void Duotone2YuvLine(uint32_t* dest, uint32_t words, const uint32_t* table,
                     const ToneWeights& w) {
    using Vec = typename V::Vec;
    const Vec weightPair = WeightPair<V>(w);
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec own = V::Load(dest + x);
        V::Store(dest + x, MixBytes<V, 4>(own, DuotoneYuvWords<V, Lookup>(own, table), weightPair));
    }
}

#undef ZOVA_TONE_OP

}  // namespace
}  // namespace zova
