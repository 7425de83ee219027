// The SIMD forms of the blend lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp, avx2.cpp and avx512.cpp.
// `words` is a whole number of vectors on SSE2 and AVX2; the AVX-512 forms
// walk any number of words aligned to the line of a (aligned_walk.h). Each
// form gives, byte for byte, what its scalar form gives, for every input.
#pragma once

#include "vector_ops.h"

#include "aligned_walk.h"
#include "lines.h"

namespace zova {
namespace {

// Each operation on a whole vector of bytes, and what becomes of byte 3. An
// operation that keeps a's byte 3 names the byte of b under which it gives
// a back (kIdentity): the line puts that byte into b's byte 3 instead of
// merging a's byte 3 into the result afterwards, one instruction instead of
// three.

// (a + b) >> 1: the rounded-up average of the instruction, less the low bit
// of a + b, which is the low bit of a ^ b. Where that bit is 1 the rounded-up
// average is at least 1, so the byte subtraction never saturates.
template <class V>
struct AverageVector {
    static constexpr Byte3 kByte3 = Byte3::Blended;
    static typename V::Vec Of(typename V::Vec a, typename V::Vec b) {
        const auto oddSum = V::And(V::Xor(a, b), V::Set8(1));
        return V::SaturatingSubBytes(V::AverageBytes(a, b), oddSum);
    }
};

// |a - b| as the OR of both saturated byte differences: one of them is 0.
template <class V>
struct DifferenceVector {
    static constexpr Byte3 kByte3 = Byte3::Kept;
    static constexpr uint8_t kIdentity = 0;
    static typename V::Vec Of(typename V::Vec a, typename V::Vec b) {
        return V::Or(V::SaturatingSubBytes(a, b), V::SaturatingSubBytes(b, a));
    }
};

template <class V>
struct DifferenceLanesVector {
    static constexpr Byte3 kByte3 = Byte3::Opaque;
    static typename V::Vec Of(typename V::Vec a, typename V::Vec b) {
        return DifferenceVector<V>::Of(a, b);
    }
};

template <class V>
struct MinimumVector {
    static constexpr Byte3 kByte3 = Byte3::Kept;
    static constexpr uint8_t kIdentity = 255;
    static typename V::Vec Of(typename V::Vec a, typename V::Vec b) { return V::MinBytes(a, b); }
};

template <class V>
struct MaximumVector {
    static constexpr Byte3 kByte3 = Byte3::Kept;
    static constexpr uint8_t kIdentity = 0;
    static typename V::Vec Of(typename V::Vec a, typename V::Vec b) { return V::MaxBytes(a, b); }
};

template <class V>
struct AdditionVector {
    static constexpr Byte3 kByte3 = Byte3::Blended;
    static typename V::Vec Of(typename V::Vec a, typename V::Vec b) {
        return V::SaturatingAddBytes(a, b);
    }
};

template <class V>
struct SubtractionVector {
    static constexpr Byte3 kByte3 = Byte3::Blended;
    static typename V::Vec Of(typename V::Vec a, typename V::Vec b) {
        return V::SaturatingSubBytes(a, b);
    }
};

// (a * b) >> 8 in 16-bit lanes as the high half of the unsigned product of
// 256a and b: (256a * b) >> 16. The result (at most 254) packs without
// saturating.
template <class V>
struct MultiplicationVector {
    static constexpr Byte3 kByte3 = Byte3::Blended;
    static typename V::Vec Of(typename V::Vec a, typename V::Vec b) {
        const auto lo = V::MulHighUnsigned16(V::WidenLowTimes256(a), V::WidenLow(b));
        const auto hi = V::MulHighUnsigned16(V::WidenHighTimes256(a), V::WidenHigh(b));
        return V::PackBytes(lo, hi);
    }
};

template <class V, template <class> class Op>
void BlendVectorLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    using Vec = typename V::Vec;
    const Vec byte3 = V::Set32(0xFF000000u);
    LineWalk<V>::Run(a, words, [&](uint32_t x, auto io) __attribute__((always_inline)) {
        Vec vb = io.Load(b + x);
        if constexpr (Op<V>::kByte3 == Byte3::Kept) {
            vb = Op<V>::kIdentity == 0 ? V::AndNot(byte3, vb) : V::Or(vb, byte3);
        }
        Vec out = Op<V>::Of(io.Load(a + x), vb);
        if constexpr (Op<V>::kByte3 == Byte3::Opaque) out = V::Or(out, byte3);
        io.Store(a + x, out);
    });
}

}  // namespace
}  // namespace zova

// The definitions of one instruction set's forms, inside its namespace.
#define ZOVA_BLEND_VECTOR_FORMS(V)                                                               \
    void AverageLine(uint32_t* a, const uint32_t* b, uint32_t words) {                           \
        BlendVectorLine<V, AverageVector>(a, b, words);                                          \
    }                                                                                            \
    void DifferencePlainLine(uint32_t* a, const uint32_t* b, uint32_t words) {                   \
        BlendVectorLine<V, DifferenceVector>(a, b, words);                                       \
    }                                                                                            \
    void MinimumLine(uint32_t* a, const uint32_t* b, uint32_t words) {                           \
        BlendVectorLine<V, MinimumVector>(a, b, words);                                          \
    }                                                                                            \
    void MaximumLine(uint32_t* a, const uint32_t* b, uint32_t words) {                           \
        BlendVectorLine<V, MaximumVector>(a, b, words);                                          \
    }                                                                                            \
    void AdditionLine(uint32_t* a, const uint32_t* b, uint32_t words) {                          \
        BlendVectorLine<V, AdditionVector>(a, b, words);                                         \
    }                                                                                            \
    void SubtractionLine(uint32_t* a, const uint32_t* b, uint32_t words) {                       \
        BlendVectorLine<V, SubtractionVector>(a, b, words);                                      \
    }                                                                                            \
    void MultiplicationLine(uint32_t* a, const uint32_t* b, uint32_t words) {                    \
        BlendVectorLine<V, MultiplicationVector>(a, b, words);                                   \
    }                                                                                            \
    void DifferenceLanesLine(uint32_t* a, const uint32_t* b, uint32_t words) {                   \
        BlendVectorLine<V, DifferenceLanesVector>(a, b, words);                                  \
    }
