// Integer vector operations at three widths, with the same members, so that
// a kernel is written once as a template over the width: V128 in files built
// with -msse2, V256 in files built with -mavx2, V512 in files built with
// -mavx512f -mavx512bw -mavx512vl (where V128 and V256 exist too, carried by
// the AVX-512 encodings). Each width exists only where its instructions are
// enabled.
//
// Everything here sits in an unnamed namespace and is forced inline: every
// file gets its own copy, compiled for its own instruction set, which the
// linker can never merge with the copy of a file built for another.
//
// The 256- and 512-bit unpack, pack and shuffle operations work within each
// 128-bit quarter, which keeps every byte in its place across an unpack
// followed by a pack.
#pragma once

// GCC 12 warns that the "undefined" vector some AVX-512 intrinsics pass as
// the unused source of an unmasked operation may be (or, for the 512-bit
// shuffle, is) used uninitialized; it is never read. The warning is placed
// in the intrinsics' own header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include <cstdint>

namespace zova {
namespace {

#define ZOVA_VOP static inline __attribute__((always_inline))

// P: the intrinsics' prefix; S: the suffix of the whole-register operations;
// REPEAT128: makes a vector of this width from a 128-bit one, repeated;
// the rest: the members whose intrinsics differ in form between the widths.
#define ZOVA_VECTOR_OPS(Name, VecType, P, S, REPEAT128, ...)                                       \
    struct Name {                                                                               \
        using Vec = VecType;                                                                    \
        static constexpr uint32_t kWords = sizeof(Vec) / 4;                                     \
        ZOVA_VOP Vec Load(const uint32_t* p) { return P##loadu_##S(reinterpret_cast<const Vec*>(p)); } \
        ZOVA_VOP void Store(uint32_t* p, Vec v) { P##storeu_##S(reinterpret_cast<Vec*>(p), v); } \
        ZOVA_VOP Vec Zero() { return P##setzero_##S(); }                                        \
        ZOVA_VOP Vec Set8(int32_t x) { return P##set1_epi8(char(x)); }                          \
        ZOVA_VOP Vec Set16(int32_t x) { return P##set1_epi16(int16_t(x)); }                     \
        ZOVA_VOP Vec Set32(uint32_t x) { return P##set1_epi32(int32_t(x)); }                    \
        /* Four 32-bit lanes, repeated over the vector. */                                      \
        ZOVA_VOP Vec Set4x32(int32_t x0, int32_t x1, int32_t x2, int32_t x3) {                  \
            return REPEAT128(_mm_setr_epi32(x0, x1, x2, x3));                                   \
        }                                                                                       \
        ZOVA_VOP Vec And(Vec a, Vec b) { return P##and_##S(a, b); }                             \
        ZOVA_VOP Vec AndNot(Vec a, Vec b) { return P##andnot_##S(a, b); }                       \
        ZOVA_VOP Vec Or(Vec a, Vec b) { return P##or_##S(a, b); }                               \
        ZOVA_VOP Vec Xor(Vec a, Vec b) { return P##xor_##S(a, b); }                             \
        /* Bytes zero-extended to 16-bit lanes: the low or high 8 of each half. */              \
        ZOVA_VOP Vec WidenLow(Vec v) { return P##unpacklo_epi8(v, Zero()); }                    \
        ZOVA_VOP Vec WidenHigh(Vec v) { return P##unpackhi_epi8(v, Zero()); }                   \
        /* The same bytes in the high byte of each 16-bit lane: x * 256. */                     \
        ZOVA_VOP Vec WidenLowTimes256(Vec v) { return P##unpacklo_epi8(Zero(), v); }            \
        ZOVA_VOP Vec WidenHighTimes256(Vec v) { return P##unpackhi_epi8(Zero(), v); }           \
        /* a0 b0 a1 b1 ...: the low or high 8 bytes of each half of a and b, in turn. */       \
        ZOVA_VOP Vec InterleaveLow8(Vec a, Vec b) { return P##unpacklo_epi8(a, b); }            \
        ZOVA_VOP Vec InterleaveHigh8(Vec a, Vec b) { return P##unpackhi_epi8(a, b); }           \
        ZOVA_VOP Vec InterleaveLow16(Vec a, Vec b) { return P##unpacklo_epi16(a, b); }          \
        ZOVA_VOP Vec InterleaveHigh16(Vec a, Vec b) { return P##unpackhi_epi16(a, b); }         \
        /* 16-bit lanes saturated to unsigned bytes; 32-bit lanes to signed 16 bits. */         \
        ZOVA_VOP Vec PackBytes(Vec lo, Vec hi) { return P##packus_epi16(lo, hi); }              \
        ZOVA_VOP Vec Pack32(Vec lo, Vec hi) { return P##packs_epi32(lo, hi); }                  \
        ZOVA_VOP Vec AddBytes(Vec a, Vec b) { return P##add_epi8(a, b); }                       \
        ZOVA_VOP Vec SaturatingAddBytes(Vec a, Vec b) { return P##adds_epu8(a, b); }            \
        ZOVA_VOP Vec SaturatingSubBytes(Vec a, Vec b) { return P##subs_epu8(a, b); }            \
        ZOVA_VOP Vec AverageBytes(Vec a, Vec b) { return P##avg_epu8(a, b); }                   \
        ZOVA_VOP Vec MinBytes(Vec a, Vec b) { return P##min_epu8(a, b); }                       \
        ZOVA_VOP Vec MaxBytes(Vec a, Vec b) { return P##max_epu8(a, b); }                       \
        ZOVA_VOP Vec Add16(Vec a, Vec b) { return P##add_epi16(a, b); }                         \
        ZOVA_VOP Vec Sub16(Vec a, Vec b) { return P##sub_epi16(a, b); }                         \
        ZOVA_VOP Vec Max16(Vec a, Vec b) { return P##max_epi16(a, b); }                         \
        ZOVA_VOP Vec Min16(Vec a, Vec b) { return P##min_epi16(a, b); }                         \
        ZOVA_VOP Vec SubBytes(Vec a, Vec b) { return P##sub_epi8(a, b); }                       \
        template <int n>                                                                        \
        ZOVA_VOP Vec ShiftRightArith16(Vec a) { return P##srai_epi16(a, n); }                   \
        template <int n>                                                                        \
        ZOVA_VOP Vec ShiftLeft32(Vec a) { return P##slli_epi32(a, n); }                         \
        template <int n>                                                                        \
        ZOVA_VOP Vec ShiftRight32(Vec a) { return P##srli_epi32(a, n); }                        \
        ZOVA_VOP Vec MulLow16(Vec a, Vec b) { return P##mullo_epi16(a, b); }                    \
        template <int n>                                                                        \
        ZOVA_VOP Vec ShiftLeft16(Vec a) { return P##slli_epi16(a, n); }                         \
        template <int n>                                                                        \
        ZOVA_VOP Vec ShiftRight16(Vec a) { return P##srli_epi16(a, n); }                        \
        /* High halves of the signed and of the unsigned 16 x 16-bit products. */               \
        ZOVA_VOP Vec MulHigh16(Vec a, Vec b) { return P##mulhi_epi16(a, b); }                   \
        ZOVA_VOP Vec MulHighUnsigned16(Vec a, Vec b) { return P##mulhi_epu16(a, b); }           \
        /* a0 * b0 + a1 * b1 of each pair of signed 16-bit lanes, into 32 bits. */              \
        ZOVA_VOP Vec MulAddPairs16(Vec a, Vec b) { return P##madd_epi16(a, b); }                \
        /* The 64-bit products of the low 32 bits of each 64-bit half, unsigned. */             \
        ZOVA_VOP Vec MulEvenUnsigned32(Vec a, Vec b) { return P##mul_epu32(a, b); }             \
        ZOVA_VOP Vec Add32(Vec a, Vec b) { return P##add_epi32(a, b); }                         \
        ZOVA_VOP Vec Sub32(Vec a, Vec b) { return P##sub_epi32(a, b); }                         \
        template <int n>                                                                        \
        ZOVA_VOP Vec ShiftRightArith32(Vec a) { return P##srai_epi32(a, n); }                   \
        template <int n>                                                                        \
        ZOVA_VOP Vec ShiftLeft64(Vec a) { return P##slli_epi64(a, n); }                         \
        template <int n>                                                                        \
        ZOVA_VOP Vec ShiftRight64(Vec a) { return P##srli_epi64(a, n); }                        \
        __VA_ARGS__                                                                             \
    }

#define ZOVA_SAME_VECTOR(v) (v)

// The members whose intrinsics differ between the widths:
//   Equal32(a, b)   all ones in each 32-bit lane where a and b are equal, else 0
//   Shuffle32<imm>  the 32-bit lanes of each 128-bit quarter in the order imm
//                   names (_MM_SHUFFLE)
//   Abs32(a)        |a| of each signed 32-bit lane (INT32_MIN stays itself)
//   SelectBytes(mask, ifSet, ifClear)
//                   each byte of ifSet where mask's byte is 0xFF, of ifClear
//                   where it is 0 (mask has no other bytes)
//   Min32(a, b)     the smaller of each pair of signed 32-bit lanes
//   PermuteWords(v, indices)
//                   lane i = v's 32-bit lane indices[i], across the whole
//                   vector (AVX2 and AVX-512 only)
#define ZOVA_COMPARE_AND_SHUFFLE(P)                                                     \
    ZOVA_VOP Vec Equal32(Vec a, Vec b) { return P##cmpeq_epi32(a, b); }                 \
    template <int imm>                                                                  \
    ZOVA_VOP Vec Shuffle32(Vec a) { return P##shuffle_epi32(a, imm); }

#if defined(__SSE2__)
// SSE2 has no absolute value and no byte blend: both from logic operations.
ZOVA_VECTOR_OPS(V128, __m128i, _mm_, si128, ZOVA_SAME_VECTOR, ZOVA_COMPARE_AND_SHUFFLE(_mm_)
    ZOVA_VOP Vec Abs32(Vec a) {
        const Vec sign = ShiftRightArith32<31>(a);
        return Sub32(Xor(a, sign), sign);
    }
    ZOVA_VOP Vec SelectBytes(Vec mask, Vec ifSet, Vec ifClear) {
        return Or(And(mask, ifSet), AndNot(mask, ifClear));
    }
    /* SSE2 has no 32-bit minimum: b where a is greater, by the difference. */
    ZOVA_VOP Vec Min32(Vec a, Vec b) {
        return Xor(a, And(_mm_cmpgt_epi32(a, b), Xor(a, b)));
    });
#endif
#if defined(__AVX2__)
ZOVA_VECTOR_OPS(V256, __m256i, _mm256_, si256, _mm256_broadcastsi128_si256,
                ZOVA_COMPARE_AND_SHUFFLE(_mm256_)
    ZOVA_VOP Vec Abs32(Vec a) { return _mm256_abs_epi32(a); }
    ZOVA_VOP Vec SelectBytes(Vec mask, Vec ifSet, Vec ifClear) {
        return _mm256_blendv_epi8(ifClear, ifSet, mask);
    }
    ZOVA_VOP Vec Min32(Vec a, Vec b) { return _mm256_min_epi32(a, b); }
    ZOVA_VOP Vec PermuteWords(Vec v, Vec indices) {
        return _mm256_permutevar8x32_epi32(v, indices);
    });
#endif
#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__)
// AVX-512 compares into opmask registers, its shuffle takes an enum, and a
// bit select is one ternary-logic instruction (0xCA: mask ? ifSet : ifClear).
ZOVA_VECTOR_OPS(V512, __m512i, _mm512_, si512, _mm512_broadcast_i32x4,
    ZOVA_VOP Vec Equal32(Vec a, Vec b) {
        return _mm512_maskz_mov_epi32(_mm512_cmpeq_epi32_mask(a, b), Set32(~0u));
    }
    template <int imm>
    ZOVA_VOP Vec Shuffle32(Vec a) { return _mm512_shuffle_epi32(a, _MM_PERM_ENUM(imm)); }
    ZOVA_VOP Vec Abs32(Vec a) { return _mm512_abs_epi32(a); }
    ZOVA_VOP Vec SelectBytes(Vec mask, Vec ifSet, Vec ifClear) {
        return _mm512_ternarylogic_epi32(mask, ifSet, ifClear, 0xCA);
    }
    ZOVA_VOP Vec Min32(Vec a, Vec b) { return _mm512_min_epi32(a, b); }
    ZOVA_VOP Vec PermuteWords(Vec v, Vec indices) {
        return _mm512_permutexvar_epi32(indices, v);
    });
#endif

#undef ZOVA_COMPARE_AND_SHUFFLE
#undef ZOVA_SAME_VECTOR
#undef ZOVA_VECTOR_OPS
#undef ZOVA_VOP

}  // namespace
}  // namespace zova
