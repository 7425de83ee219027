// The SIMD forms of the Stretch lines, written once over the vector width
// (vector_ops.h) and instantiated by sse2.cpp, avx2.cpp and avx512.cpp,
// each with its own way of fetching a block's taps (Taps below). Each form
// gives, byte for byte, what its scalar form gives, on the blocks and
// weights lines.h states.
//
// The bytes k of two words x and y go side by side into 16-bit pairs
// (x_k, y_k), one 32-bit lane per byte, and one multiply-add of the pair
// with the lane (w_x, w_y) gives w_x * x_k + w_y * y_k. The even bytes (0
// and 2) and the odd bytes (1 and 3) are paired apart, so each lane of a
// result packs back into the place of its byte with no shuffle. Both modes
// pair the words of the two sources at the same index:
//   Nearest  the pairs (s0[i], s1[i]) under (A, B)
//   Linear   the pairs (s0[i], s1[i]) under (kA0, kB0) plus the pairs
//            (s0[j], s1[j]) under (kA1, kB1), each word under its own.
//
// Taps: constructed for a block from its first position `pos` and the
// vector of its positions, `From(s)` gives the words s[i] of the block's
// indices i; From(s + 1) the words s[i + 1], the right-hand taps (within a
// block, j = i + 1 always).
#pragma once

#include "lines.h"
#include "vector_ops.h"

namespace zova {
namespace {

// The taps of the forms with a shuffle of 32-bit words across the vector
// (AVX2, AVX-512): a block's indices lie within kWords words of its first
// one (the positions advance at most one word per word), so its taps are
// one load from there, put in place by the shuffle.
template <class V>
struct PermutedWordTaps {
    using Vec = typename V::Vec;
    uint32_t first;
    Vec offsets;
    PermutedWordTaps(uint32_t pos, uint32_t, Vec positions)
        : first(pos >> 16),
          offsets(V::Sub32(V::template ShiftRight32<16>(positions), V::Set32(pos >> 16))) {}
    // The words of the block's indices from a run that starts at `first`.
    Vec Gather(const uint32_t* run) const { return V::PermuteWords(V::Load(run), offsets); }
    Vec From(const uint32_t* s) const { return Gather(s + first); }
};

template <class V>
struct StretchVector {
    using Vec = typename V::Vec;

    // 16-bit pairs of the even and odd bytes of the low and high words of
    // each 128-bit half.
    struct Pairs {
        Vec evenLow, evenHigh, oddLow, oddHigh;
    };

    // Interleaved by 16 bits, each 32-bit lane holds the bytes (0, 1) or
    // (2, 3) of a word of x in its low half and of y in its high half: the
    // even bytes are then its low bytes, the odd bytes its high bytes.
    static Pairs PairsOf(Vec x, Vec y) {
        const Vec even = V::Set32(0x00FF00FFu);
        const Vec low = V::InterleaveLow16(x, y), high = V::InterleaveHigh16(x, y);
        return {V::And(low, even), V::And(high, even), V::template ShiftRight16<8>(low),
                V::template ShiftRight16<8>(high)};
    }

    // Per-word weight pairs (w_x | w_y << 16) spread over the two lanes of
    // each word of the low and of the high words.
    struct Weights {
        Vec low, high;
    };

    static Weights Spread(Vec perWord) {
        return {V::template Shuffle32<_MM_SHUFFLE(1, 1, 0, 0)>(perWord),
                V::template Shuffle32<_MM_SHUFFLE(3, 3, 2, 2)>(perWord)};
    }

    static Pairs Weighted(const Pairs& p, const Weights& w) {
        return {V::MulAddPairs16(p.evenLow, w.low), V::MulAddPairs16(p.evenHigh, w.high),
                V::MulAddPairs16(p.oddLow, w.low), V::MulAddPairs16(p.oddHigh, w.high)};
    }

    static Pairs Sum(const Pairs& a, const Pairs& b) {
        return {V::Add32(a.evenLow, b.evenLow), V::Add32(a.evenHigh, b.evenHigh),
                V::Add32(a.oddLow, b.oddLow), V::Add32(a.oddHigh, b.oddHigh)};
    }

    // The sums shifted right by 14, each in 0..255, back into their bytes.
    static Vec Bytes(const Pairs& s) {
        const Vec even = V::Pack32(V::template ShiftRightArith32<14>(s.evenLow),
                                   V::template ShiftRightArith32<14>(s.evenHigh));
        const Vec odd = V::Pack32(V::template ShiftRightArith32<14>(s.oddLow),
                                  V::template ShiftRightArith32<14>(s.oddHigh));
        return V::Or(even, V::template ShiftLeft16<8>(odd));
    }

    // The tap weights of each word, for A and B in 0..16384: with
    // AB = (A | B << 16) in every lane, the high halves of the unsigned
    // 16-bit products of 65536 - f (taken modulo 65536) and of f with AB;
    // for f = 0 the first product is 0, and AB itself is added instead.
    struct TapWeights {
        Vec left;   // kA0 | kB0 << 16
        Vec right;  // kA1 | kB1 << 16
    };

    static TapWeights TapWeightsOf(Vec positions, Vec ab) {
        const Vec f = V::And(positions, V::Set32(0xFFFFu));
        const Vec fractions = V::Or(f, V::template ShiftLeft32<16>(f));
        const Vec whole = V::And(V::Equal32(f, V::Zero()), ab);
        return {V::Add16(V::MulHighUnsigned16(V::Sub16(V::Zero(), fractions), ab), whole),
                V::MulHighUnsigned16(fractions, ab)};
    }
};

// The blocks of words [from, to): body(x, taps, positions) for each, with
// the positions of words x.. as a vector.
template <class V, class Taps, class Body>
void ForEachBlock(uint32_t from, uint32_t to, const StretchTaps& t, Body&& body) {
    using Vec = typename V::Vec;
    const uint32_t step = uint32_t(t.step);
    uint32_t lanes[V::kWords];
    for (uint32_t k = 0; k < V::kWords; ++k) lanes[k] = k * step;
    uint32_t pos = uint32_t(t.start) + from * step;
    Vec positions = V::Add32(V::Set32(pos), V::Load(lanes));
    const Vec advance = V::Set32(V::kWords * step);
#pragma GCC unroll 2
    for (uint32_t x = from; x < to; x += V::kWords) {
        body(x, Taps(pos, step, positions), positions);
        pos += V::kWords * step;
        positions = V::Add32(positions, advance);
    }
}

// Calls chunk(c, end) for the runs of at most kChunk words that make up
// [from, to), each a whole number of blocks.
template <uint32_t kChunk, class Chunk>
void ForEachChunk(uint32_t from, uint32_t to, Chunk&& chunk) {
    for (uint32_t c = from; c < to; c += kChunk) chunk(c, to - c < kChunk ? to : c + kChunk);
}

// (A | B << 16): the weight pair of the two sources, A and B in 0..16384.
inline uint32_t WeightPair(const StretchTaps& t) { return (uint32_t(t.b) << 16) | uint32_t(t.a); }

// Nearest: the word of each index is a function of the index alone, so
// where the positions advance by less than a word per word (a zoom in)
// the source words the blocks of a chunk use are mixed once, into a run on
// the stack, and each block is then one load and one shuffle of that run
// (Taps::Gather). Otherwise every block mixes its own taps.
template <class V, class Taps, bool kPremix>
void NearestLineOf(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from,
                   uint32_t to, const StretchTaps& t) {
    using S = StretchVector<V>;
    const typename S::Weights w = S::Spread(V::Set32(WeightPair(t)));
    auto mix = [&](typename V::Vec a, typename V::Vec b) {
        return S::Bytes(S::Weighted(S::PairsOf(a, b), w));
    };
    if constexpr (kPremix) {
        if (t.step <= kPremixedStep) {
            alignas(64) uint32_t mixed[kPremixedChunk + V::kWords];
            ForEachChunk<kPremixedChunk>(from, to, [&](uint32_t c, uint32_t end) {
                // The indices [first, last) the chunk's blocks load: the first
                // index of each block and the V::kWords words from it, which lie
                // in the line (lines.h), at most kPremixedChunk + 1 of them.
                const uint32_t first = (uint32_t(t.start) + c * uint32_t(t.step)) >> 16;
                const uint32_t last =
                    ((uint32_t(t.start) + (end - V::kWords) * uint32_t(t.step)) >> 16) + V::kWords;
                const uint32_t count = last - first;
                uint32_t k = 0;
                for (; k + V::kWords <= count; k += V::kWords) {
                    V::Store(mixed + k, mix(V::Load(s0 + first + k), V::Load(s1 + first + k)));
                }
                if (k != count) {  // the last words, again from a whole vector
                    k = count - V::kWords;
                    V::Store(mixed + k, mix(V::Load(s0 + first + k), V::Load(s1 + first + k)));
                }
                ForEachBlock<V, Taps>(c, end, t, [&](uint32_t x, const Taps& taps, typename V::Vec) {
                    V::Store(dest + x, taps.Gather(mixed + (taps.first - first)));
                });
            });
            return;
        }
    }
    ForEachBlock<V, Taps>(from, to, t, [&](uint32_t x, const Taps& taps, typename V::Vec) {
        V::Store(dest + x, mix(taps.From(s0), taps.From(s1)));
    });
}

// Linear: each block works out its own tap weights from its positions.
// (Working them out once per field, kept on the stack a run at a time and
// loaded by each line, measured no faster: the form is bound by its
// shuffles, pairs and multiply-adds, and by the vectors that 32-bit code
// must keep in memory.)
template <class V, class Taps>
void LinearLineOf(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from,
                  uint32_t to, const StretchTaps& t) {
    using S = StretchVector<V>;
    const typename V::Vec ab = V::Set32(WeightPair(t));
    ForEachBlock<V, Taps>(from, to, t, [&](uint32_t x, const Taps& taps, typename V::Vec pos) {
        const typename S::TapWeights k = S::TapWeightsOf(pos, ab);
        const auto left = S::Weighted(S::PairsOf(taps.From(s0), taps.From(s1)), S::Spread(k.left));
        const auto right =
            S::Weighted(S::PairsOf(taps.From(s0 + 1), taps.From(s1 + 1)), S::Spread(k.right));
        V::Store(dest + x, S::Bytes(S::Sum(left, right)));
    });
}

// Every form of lines.h for one width and its way of fetching taps, inside
// the instruction set's namespace.
#define ZOVA_STRETCH_FORMS(V, Taps, premix)                                                   \
    void Nearest(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from,       \
                 uint32_t to, const StretchTaps& t) {                                         \
        NearestLineOf<V, Taps, premix>(dest, s0, s1, from, to, t);                            \
    }                                                                                         \
    void Linear(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from,        \
                uint32_t to, const StretchTaps& t) {                                          \
        LinearLineOf<V, Taps>(dest, s0, s1, from, to, t);                                     \
    }

}  // namespace
}  // namespace zova
