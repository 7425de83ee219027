// The SIMD form of the Edge line, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp, avx2.cpp and avx512.cpp.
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

#include "vector_ops.h"

#include "aligned_walk.h"
#include "lines.h"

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

// The byte operations of PairedMeasures that SSE2 lacks, at the widths
// that have them.
#define ZOVA_EDGE_OP static inline __attribute__((always_inline))
#if defined(__AVX2__)
ZOVA_EDGE_OP __m256i MulAddBytes(__m256i u8, __m256i s8) { return _mm256_maddubs_epi16(u8, s8); }
ZOVA_EDGE_OP __m256i Abs16(__m256i a) { return _mm256_abs_epi16(a); }
ZOVA_EDGE_OP __m256i Min32(__m256i a, __m256i b) { return _mm256_min_epi32(a, b); }
#endif
#if defined(__AVX512F__) && defined(__AVX512BW__)
ZOVA_EDGE_OP __m512i MulAddBytes(__m512i u8, __m512i s8) { return _mm512_maddubs_epi16(u8, s8); }
ZOVA_EDGE_OP __m512i Abs16(__m512i a) { return _mm512_abs_epi16(a); }
ZOVA_EDGE_OP __m512i Min32(__m512i a, __m512i b) { return _mm512_min_epi32(a, b); }
#endif

// The measures from byte pairs (AVX2 and AVX-512): C and U interleaved give
// 4C - 2U in one multiply-add of unsigned bytes by signed weights (4, -2),
// L and R give -L - R by (-1, -1); the sums lie in -1020..1020, so nothing
// saturates. Byte 3 of each word weighs (0, 0), so its measure, and its
// limited byte, is 0; unless kAnyByte3, for a form that writes byte 3 over
// whatever it holds: then every pair takes the same weights, which need no
// constant of their own (-1 in every byte is made in a register).
template <class V, bool kAnyByte3 = false>
struct PairedMeasures {
    using Vec = typename V::Vec;
    ZOVA_EDGE_OP Vec Of(Vec cu, Vec lr) {
        // Per word, the weights of its four byte pairs: 04 FE 04 FE 04 FE 00 00
        // and FF FF FF FF FF FF 00 00.
        const Vec cuWeights = kAnyByte3 ? V::Set16(int16_t(0xFE04))
                                        : V::Set4x32(int32_t(0xFE04FE04u), 0x0000FE04,
                                                     int32_t(0xFE04FE04u), 0x0000FE04);
        const Vec lrWeights = kAnyByte3 ? V::Set8(-1) : V::Set4x32(-1, 0x0000FFFF, -1, 0x0000FFFF);
        return Abs16(V::Add16(MulAddBytes(cu, cuWeights), MulAddBytes(lr, lrWeights)));
    }
    ZOVA_EDGE_OP Vec Low(Vec c, Vec l, Vec r, Vec u) {
        return Of(V::InterleaveLow8(c, u), V::InterleaveLow8(l, r));
    }
    ZOVA_EDGE_OP Vec High(Vec c, Vec l, Vec r, Vec u) {
        return Of(V::InterleaveHigh8(c, u), V::InterleaveHigh8(l, r));
    }
    // s_0 + 2 s_1 + 2 s_2 of each word by two multiply-adds, limited to 255
    // and put into byte 3, which is 0 in s.
    ZOVA_EDGE_OP Vec WithByte3(Vec s) {
        const Vec pairs = MulAddBytes(s, V::Set32(0x00020201u));
        const Vec sum = V::MulAddPairs16(pairs, V::Set16(1));
        return V::Or(s, V::template ShiftLeft32<24>(Min32(sum, V::Set32(255))));
    }
};
#undef ZOVA_EDGE_OP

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

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__)
// The AVX-512 form on the walk aligned to dest (aligned_walk.h), for any
// word count. In the body the centre and upper-line loads and the stores
// fall on dest's 64-byte boundaries (the source's too, where its lines lie
// as dest's do), and L and R are made from the centre vectors before and
// after by `valignd`: one centre load a vector instead of three straddling
// ones. Byte 3 goes in after the pack in four operations: s_0 + 2 s_1 +
// 2 s_2 by two multiply-adds, its minimum with 255, and a byte shuffle
// under an opmask that writes only byte 3 of each word.
struct AlignedEdge512 {
    using V = V512;
    using Vec = __m512i;
    using Measures = PairedMeasures<V512, true>;

    static inline __attribute__((always_inline)) Vec Of(Vec vc, Vec vl, Vec vr, Vec vu,
                                                      __mmask64 byte3) {
        const Vec s = V::PackBytes(Measures::Low(vc, vl, vr, vu), Measures::High(vc, vl, vr, vu));
        const Vec pairs = MulAddBytes(s, V::Set32(0x00020201u));
        const Vec sum = Min32(V::MulAddPairs16(pairs, V::Set16(1)), V::Set32(255));
        // Byte 3 of each word takes byte 0 of the same word of sum.
        const Vec byte0 = V::Set4x32(0x00000000, 0x04000000, 0x08000000, 0x0C000000);
        return _mm512_mask_shuffle_epi8(s, byte3, sum, byte0);
    }

    static void Line(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
        // Bytes 3, 7, 11, ... : a 64-bit opmask made of two 32-bit halves,
        // which 32-bit code keeps in an opmask register (a 64-bit constant
        // would go through memory every step).
        const __mmask64 byte3 = _mm512_kunpackd(__mmask64(0x88888888u), __mmask64(0x88888888u));
        auto part = [&](uint32_t x, __mmask16 in) __attribute__((always_inline)) {
            const Vec vc = LoadWords(in, c + x), vl = LoadWords(in, c + x - 1);
            const Vec vr = LoadWords(in, c + x + 1), vu = LoadWords(in, u + x);
            StoreWords(dest + x, in, Of(vc, vl, vr, vu, byte3));
        };
        const AlignedSplit split = SplitAlignedTo(dest, words);
        if (split.head != 0) part(0, FirstWords(split.head));
        if (split.head < split.bodyEnd) {
            // Of the vector before the body only its last word, c[head - 1],
            // is read; of the one after it, the words up to c[words].
            uint32_t x = split.head;
            Vec before = LoadWords(__mmask16(0x8000), c + x - 16);
            Vec centre = V::Load(c + x);
            auto whole = [&](Vec after) __attribute__((always_inline)) {
                const Vec vl = _mm512_alignr_epi32(centre, before, 15);
                const Vec vr = _mm512_alignr_epi32(after, centre, 1);
                V::Store(dest + x, Of(centre, vl, vr, V::Load(u + x), byte3));
                before = centre;
                centre = after;
            };
            for (; x + 16 < split.bodyEnd; x += 16) whole(V::Load(c + x + 16));
            const uint32_t rest = words - split.bodyEnd + 1;
            whole(LoadWords(FirstWords(rest < 16 ? rest : 16), c + x + 16));
        }
        if (split.bodyEnd < words) part(split.bodyEnd, FirstWords(words - split.bodyEnd));
    }
};
#endif

}  // namespace
}  // namespace zova
