// The loops of the baselines over a run of words, written once over the
// vector width (the engine's vector_ops.h) and instantiated by
// baselines_sse2.cpp, baselines_avx2.cpp and baselines_avx512.cpp. Each handles whole vectors only
// and returns how many words it did; the scalar forms in baselines.cpp do
// the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vector_ops.h"

namespace bench {

// The frames one baseline run touches, each from the first word of the run.
struct BaselineRun {
    uint32_t* out[2];        // written
    const uint32_t* in[2];   // read
    const uint32_t* map;     // read: kMapWordsPerWord words per frame word
};

// A map entry of Transform is 28 bytes: seven words for every frame word.
constexpr size_t kMapWordsPerWord = 7;

// The constant of the in-place read-one-write-one baseline.
constexpr uint32_t kFlipBits = 0x5A5A5A5Au;

using BaselineSteps = size_t (*)(const BaselineRun& run, size_t count);

#define BENCH_BASELINE_STEPS(name) size_t name(const BaselineRun& run, size_t count)
#define BENCH_DECLARE_BASELINE_STEPS      \
    BENCH_BASELINE_STEPS(AverageInPlace); \
    BENCH_BASELINE_STEPS(Copy);           \
    BENCH_BASELINE_STEPS(FlipInPlace);    \
    BENCH_BASELINE_STEPS(AverageInto);    \
    BENCH_BASELINE_STEPS(MapAndCopy);     \
    BENCH_BASELINE_STEPS(CopyTwice)

namespace sse2 {
BENCH_DECLARE_BASELINE_STEPS;
}  // namespace sse2
namespace avx2 {
BENCH_DECLARE_BASELINE_STEPS;
}  // namespace avx2
namespace avx512 {
BENCH_DECLARE_BASELINE_STEPS;
}  // namespace avx512

namespace {

// The pointers are taken into locals first: a vector store may alias
// anything, so the compiler would otherwise read them again after each one.
// The loops are unrolled, so that their own steps cost as little as the
// kernels' do.

// a = avg(a, b) per byte, rounding up, in place.
template <class V>
size_t AverageInPlaceSteps(const BaselineRun& r, size_t count) {
    uint32_t* const a = r.out[0];
    const uint32_t* const b = r.in[0];
    const size_t whole = count - count % V::kWords;
    size_t i = 0;
#pragma GCC unroll 4
    for (; i < whole; i += V::kWords) {
        V::Store(a + i, V::AverageBytes(V::Load(a + i), V::Load(b + i)));
    }
    return i;
}

template <class V>
size_t CopySteps(const BaselineRun& r, size_t count) {
    uint32_t* const d = r.out[0];
    const uint32_t* const a = r.in[0];
    const size_t whole = count - count % V::kWords;
    size_t i = 0;
#pragma GCC unroll 4
    for (; i < whole; i += V::kWords) V::Store(d + i, V::Load(a + i));
    return i;
}

// d ^= kFlipBits, in place.
template <class V>
size_t FlipInPlaceSteps(const BaselineRun& r, size_t count) {
    uint32_t* const d = r.out[0];
    const auto bits = V::Set32(kFlipBits);
    const size_t whole = count - count % V::kWords;
    size_t i = 0;
#pragma GCC unroll 4
    for (; i < whole; i += V::kWords) V::Store(d + i, V::Xor(V::Load(d + i), bits));
    return i;
}

// d = avg(a, b) per byte, rounding up.
template <class V>
size_t AverageIntoSteps(const BaselineRun& r, size_t count) {
    uint32_t* const d = r.out[0];
    const uint32_t* const a = r.in[0];
    const uint32_t* const b = r.in[1];
    const size_t whole = count - count % V::kWords;
    size_t i = 0;
#pragma GCC unroll 4
    for (; i < whole; i += V::kWords) {
        V::Store(d + i, V::AverageBytes(V::Load(a + i), V::Load(b + i)));
    }
    return i;
}

// d = a ^ (the seven map words of each word folded by xor): every map byte
// is read once, as Transform reads its entries.
template <class V>
size_t MapAndCopySteps(const BaselineRun& r, size_t count) {
    uint32_t* const d = r.out[0];
    const uint32_t* const a = r.in[0];
    const uint32_t* map = r.map;
    const size_t whole = count - count % V::kWords;
    size_t i = 0;
#pragma GCC unroll 4
    for (; i < whole; i += V::kWords, map += kMapWordsPerWord * V::kWords) {
        auto folded = V::Load(map);
        for (size_t k = 1; k < kMapWordsPerWord; ++k) {
            folded = V::Xor(folded, V::Load(map + k * V::kWords));
        }
        V::Store(d + i, V::Xor(V::Load(a + i), folded));
    }
    return i;
}

// d0 = d1 = a.
template <class V>
size_t CopyTwiceSteps(const BaselineRun& r, size_t count) {
    uint32_t* const d0 = r.out[0];
    uint32_t* const d1 = r.out[1];
    const uint32_t* const a = r.in[0];
    const size_t whole = count - count % V::kWords;
    size_t i = 0;
#pragma GCC unroll 4
    for (; i < whole; i += V::kWords) {
        const auto v = V::Load(a + i);
        V::Store(d0 + i, v);
        V::Store(d1 + i, v);
    }
    return i;
}

}  // namespace

}  // namespace bench
