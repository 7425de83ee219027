// The SIMD forms of the tone lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp, avx2.cpp and avx512.cpp.
// `words` is a whole number of vectors; each form gives, byte for byte,
// what its scalar form gives.
//
// The Duotones look one table entry up per index, and no vector form does
// that faster than single loads: a 256-bit gather costs about 14 cycles on
// these processors, more than its eight loads, and is no cheaper at 512
// bits. So they work a line in pieces of kPieceWords words, each in passes:
// the vectors compute the piece's indices into a buffer in the L1 cache,
// scalar loads fetch the entries, and (where there is more to do) the
// vectors mix them in. Every index is one the scalar form would use, 0..2040
// for BGRA and a luma byte for YU10, so no table is read past its entries.
#pragma once

#include "lines.h"
#include "vector_ops.h"

namespace zova {
namespace {

#define ZOVA_TONE_OP static inline __attribute__((always_inline))

// A function whose loops GCC must not vectorise (clang, which has no such
// attribute, is told at each loop by ZOVA_TONE_SCALAR_LOOP).
#if defined(__clang__)
#define ZOVA_TONE_NOT_VECTORISED
#define ZOVA_TONE_SCALAR_LOOP _Pragma("clang loop vectorize(disable)")
#else
#define ZOVA_TONE_NOT_VECTORISED __attribute__((optimize("no-tree-vectorize")))
#define ZOVA_TONE_SCALAR_LOOP
#endif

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
// shifted down onto them; the high halves of the first are shifted down to
// their lanes, those of the second are in theirs already.
// The even 32-bit lanes of `even`, whose odd lanes are 0, with the odd
// ones of `odd`.
#if defined(__SSE2__)
ZOVA_TONE_OP __m128i EvenAndOdd32(__m128i even, __m128i odd) {
    return _mm_or_si128(even, _mm_and_si128(_mm_setr_epi32(0, -1, 0, -1), odd));
}
#endif
#if defined(__AVX2__)
ZOVA_TONE_OP __m256i EvenAndOdd32(__m256i even, __m256i odd) {
    return _mm256_blend_epi32(even, odd, 0xAA);
}
#endif
#if defined(__AVX512F__)
ZOVA_TONE_OP __m512i EvenAndOdd32(__m512i even, __m512i odd) {
    return _mm512_mask_blend_epi32(0xAAAA, even, odd);
}
#endif

template <class V>
ZOVA_TONE_OP typename V::Vec DuotoneIndex(typename V::Vec s) {
    using Vec = typename V::Vec;
    const Vec by125 = V::Set32(34359739u);
    const Vec sum = WeightedRgb<V>(s);
    const Vec even = V::template ShiftRight64<32>(V::MulEvenUnsigned32(sum, by125));
    const Vec odd = V::MulEvenUnsigned32(V::template ShiftRight64<32>(sum), by125);
    return EvenAndOdd32(even, odd);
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
#if defined(__AVX512F__) && defined(__AVX512BW__)
ZOVA_TONE_OP __m512i LowAndHigh16(__m512i a, __m512i b) {
    return _mm512_mask_blend_epi16(0xAAAAAAAAu, a, b);
}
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
// Byte 3 of dest keeps its value. The form of SSE2, which has neither a
// 32-bit multiply nor a byte shuffle.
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

// BW on AVX2 and AVX-512: the grey lands in byte 3 of each lane, and one
// byte shuffle copies it into bytes 0..2 while byte 3 comes from dest (a
// blend on AVX2; on AVX-512 the shuffle writes under an opmask into dest's
// words). AVX-512 runs it on 256 bits: on 512 it was faster on frames in
// the cache (90-93 % of the copy against 76-78 %) but slower on frames
// that are not (46-59 % against 82-88 % at 3840x2160).
//  - y = x >> 3 is at most 31875, and y / 125 = (y * 134218) >> 24 for every
//    such y (134218 * 125 = 2^24 + 34, and 34 y / 2^24 < 0.07 keeps each
//    quotient below the next whole number); the low 32 bits of the product
//    hold it whole (31875 * 134218 < 2^32), its byte 3 the grey.
#if defined(__AVX2__)
ZOVA_TONE_OP __m256i GreyProduct(__m256i y) { return _mm256_mullo_epi32(y, _mm256_set1_epi32(134218)); }

// Bytes 0..2 of each word from byte 3 of the product, byte 3 from old.
#if defined(__AVX512BW__) && defined(__AVX512VL__)
ZOVA_TONE_OP __m256i GreyOver(__m256i product, __m256i old) {
    const __m256i byte3 = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15));
    return _mm256_mask_shuffle_epi8(old, 0x77777777u, product, byte3);
}
#else
ZOVA_TONE_OP __m256i GreyOver(__m256i product, __m256i old) {
    const __m256i spread =
        _mm256_shuffle_epi8(product, _mm256_set_epi8(15, 15, 15, 15, 11, 11, 11, 11, 7, 7, 7, 7, 3,
                                                     3, 3, 3, 15, 15, 15, 15, 11, 11, 11, 11, 7, 7,
                                                     7, 7, 3, 3, 3, 3));
    return _mm256_blendv_epi8(spread, old, _mm256_set1_epi32(int32_t(0xFF000000u)));
}
#endif
#endif

template <class V>
void BwBgraShuffleLine(uint32_t* dest, const uint32_t* source, uint32_t words) {
    using Vec = typename V::Vec;
#pragma GCC unroll 2
    for (uint32_t x = 0; x < words; x += V::kWords) {
        const Vec y = V::template ShiftRight32<3>(WeightedRgb<V>(V::Load(source + x)));
        V::Store(dest + x, GreyOver(GreyProduct(y), V::Load(dest + x)));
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

// The words of one piece of a Duotone line: a whole number of vectors of
// every width, and buffers small enough for the L1 cache and the stack.
constexpr uint32_t kPieceWords = 256;

// Walks a line of `words` (a whole number of vectors) in pieces:
// piece(x, n) for the n words from word x.
template <class Piece>
ZOVA_TONE_OP void ForEachPiece(uint32_t words, Piece&& piece) {
    for (uint32_t x = 0; x < words; x += kPieceWords) {
        piece(x, words - x < kPieceWords ? words - x : kPieceWords);
    }
}

// The Duotone index of each of n BGRA words, into index.
template <class V>
ZOVA_TONE_OP void DuotoneIndices(uint32_t* index, const uint32_t* words, uint32_t n) {
#pragma GCC unroll 2
    for (uint32_t x = 0; x < n; x += V::kWords) {
        V::Store(index + x, DuotoneIndex<V>(V::Load(words + x)));
    }
}

// out[x] = table[index[x]] of n words (a whole number of vectors), one load
// per entry (out may be index). SSE2 stores each entry on its own; with
// SSE4.1 (every AVX2 processor) four entries go into one register by
// pinsrd and are stored together, about two memory accesses a word instead
// of three, which bound the lookups. The loops are kept scalar: vectorised,
// they would become the gathers they stand in for.
ZOVA_TONE_NOT_VECTORISED inline void LookUp(uint32_t* out, const uint32_t* index, uint32_t n,
                                            const uint32_t* table) {
#if defined(__SSE4_1__)
#pragma GCC unroll 2
    for (uint32_t x = 0; x < n; x += 4) {
        __m128i q = _mm_cvtsi32_si128(int32_t(table[index[x]]));
        q = _mm_insert_epi32(q, int32_t(table[index[x + 1]]), 1);
        q = _mm_insert_epi32(q, int32_t(table[index[x + 2]]), 2);
        q = _mm_insert_epi32(q, int32_t(table[index[x + 3]]), 3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), q);
    }
#else
    ZOVA_TONE_SCALAR_LOOP
#pragma GCC unroll 4
    for (uint32_t x = 0; x < n; ++x) out[x] = table[index[x]];
#endif
}

// The entries of the two lumas of each of n YU10 words, e0 = T[Y0] and
// e1 = T[Y1], one load at a time.
ZOVA_TONE_NOT_VECTORISED inline void LookUpLumas(uint32_t* e0, uint32_t* e1,
                                                 const uint32_t* words, uint32_t n,
                                                 const uint32_t* table) {
    ZOVA_TONE_SCALAR_LOOP
#pragma GCC unroll 2
    for (uint32_t x = 0; x < n; ++x) {
        const uint32_t w = words[x];
        e0[x] = table[(w >> 8) & 0xFFu];
        e1[x] = table[w >> 24];
    }
}

// The Duotone value of each YU10 word from the entries of its two lumas:
// ((e0.0 + e1.0) >> 1, e0.1, (e0.2 + e1.2) >> 1, e1.3). The chroma bytes
// are summed as 16-bit lanes (at most 510, so nothing carries out of a
// lane) and halved in them.
template <class V>
ZOVA_TONE_OP typename V::Vec DuotoneYuvOf(typename V::Vec e0, typename V::Vec e1) {
    using Vec = typename V::Vec;
    const Vec chroma = V::Set32(0x00FF00FFu);
    const Vec mean = V::template ShiftRight16<1>(V::Add16(V::And(e0, chroma), V::And(e1, chroma)));
    return V::Or(mean, V::Or(V::And(e0, V::Set32(0x0000FF00u)), V::And(e1, V::Set32(0xFF000000u))));
}

// dest = T[index] of each word: the indices of a piece, then its entries
// straight into dest.
template <class V>
void DuotoneBgraLine(uint32_t* dest, uint32_t words, const uint32_t* table) {
    alignas(64) uint32_t index[kPieceWords];
    ForEachPiece(words, [&](uint32_t x, uint32_t n) {
        DuotoneIndices<V>(index, dest + x, n);
        LookUp(dest + x, index, n, table);
    });
}

template <class V>
void DuotoneYuvLine(uint32_t* dest, uint32_t words, const uint32_t* table) {
    alignas(64) uint32_t e0[kPieceWords], e1[kPieceWords];
    ForEachPiece(words, [&](uint32_t x, uint32_t n) {
        LookUpLumas(e0, e1, dest + x, n, table);
        for (uint32_t i = 0; i < n; i += V::kWords) {
            V::Store(dest + x + i, DuotoneYuvOf<V>(V::Load(e0 + i), V::Load(e1 + i)));
        }
    });
}

// Bytes 0..2 mixed with T[index], byte 3 kept; for 16-bit weights. The
// entries replace the indices in the piece's buffer.
template <class V>
void Duotone2BgraLine(uint32_t* dest, uint32_t words, const uint32_t* table,
                      const ToneWeights& w) {
    using Vec = typename V::Vec;
    alignas(64) uint32_t entry[kPieceWords];
    ForEachPiece(words, [&](uint32_t x, uint32_t n) {
        DuotoneIndices<V>(entry, dest + x, n);
        LookUp(entry, entry, n, table);
        const Vec weightPair = WeightPair<V>(w);
        for (uint32_t i = 0; i < n; i += V::kWords) {
            uint32_t* at = dest + x + i;
            V::Store(at, MixBytes<V, 3>(V::Load(at), V::Load(entry + i), weightPair));
        }
    });
}

// All four bytes mixed with the Duotone value; for 16-bit weights.
template <class V>
void Duotone2YuvLine(uint32_t* dest, uint32_t words, const uint32_t* table,
                     const ToneWeights& w) {
    using Vec = typename V::Vec;
    alignas(64) uint32_t e0[kPieceWords], e1[kPieceWords];
    ForEachPiece(words, [&](uint32_t x, uint32_t n) {
        LookUpLumas(e0, e1, dest + x, n, table);
        const Vec weightPair = WeightPair<V>(w);
        for (uint32_t i = 0; i < n; i += V::kWords) {
            uint32_t* at = dest + x + i;
            const Vec duo = DuotoneYuvOf<V>(V::Load(e0 + i), V::Load(e1 + i));
            V::Store(at, MixBytes<V, 4>(V::Load(at), duo, weightPair));
        }
    });
}

// Every form of lines.h for one width. BW's BGRA line is given apart: SSE2
// and the wider sets compute the grey differently.
#define ZOVA_TONE_FORMS(V, BwBgraForm, BwV)                                                      \
    void BwBgra(uint32_t* dest, const uint32_t* source, uint32_t words) {                        \
        BwBgraForm<BwV>(dest, source, words);                                                    \
    }                                                                                            \
    void BwYuv(uint32_t* dest, const uint32_t* source, uint32_t words) {                         \
        BwYuvLine<V>(dest, source, words);                                                       \
    }                                                                                            \
    void DuotoneBgra(uint32_t* dest, uint32_t words, const uint32_t* table) {                    \
        DuotoneBgraLine<V>(dest, words, table);                                                  \
    }                                                                                            \
    void DuotoneYuv(uint32_t* dest, uint32_t words, const uint32_t* table) {                     \
        DuotoneYuvLine<V>(dest, words, table);                                                   \
    }                                                                                            \
    void Duotone2Bgra(uint32_t* dest, uint32_t words, const uint32_t* table,                     \
                      const ToneWeights& w) {                                                    \
        Duotone2BgraLine<V>(dest, words, table, w);                                              \
    }                                                                                            \
    void Duotone2Yuv(uint32_t* dest, uint32_t words, const uint32_t* table,                      \
                     const ToneWeights& w) {                                                     \
        Duotone2YuvLine<V>(dest, words, table, w);                                               \
    }

#undef ZOVA_TONE_SCALAR_LOOP
#undef ZOVA_TONE_NOT_VECTORISED
#undef ZOVA_TONE_OP

}  // namespace
}  // namespace zova
