// The per-line operation of the Transform kernel. For word x of a line,
// with e its map entry and S = source[e.sourceIndex]:
//   tapCount 0   dest byte 3 = alpha; bytes 0..2 keep their value
//   otherwise    sum_k = sum over the first tapCount taps of
//                        weight * byte k of S[wordIndex]   (unsigned 32 bits)
//                dest byte k = (sum_k >> 14) & 0xFF          k = 0, 1, 2
//                dest byte 3 = sum_3 >> 14                  alpha 255
//                              ((sum_3 * alpha) >> 22)     other alpha, the
//                                                          low 32 bits of the product
// Map entries that ask for more than the frames hold stay inside them:
//   - a tapCount above 4 uses the entry's four taps;
//   - a tap whose sourceIndex names no frame (a null slot, or an index
//     beyond the 16 slots), or whose wordIndex lies outside the frame
//     (below 0, or at or beyond height * wordsPerLine), reads nothing and
//     adds 0 to every sum, as if it read a word of zeros.
#pragma once

#include <cstdint>

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

constexpr uint32_t kSourceSlots = 16;
constexpr uint32_t kMaxTaps = 4;
// Every value a sourceIndex byte can take.
constexpr uint32_t kSourceIndexes = 256;

// What every line of one job reads from, by sourceIndex: the frame, and the
// number of its words that a wordIndex may name, 0 where there is no frame
// (a null slot, or an index beyond the 16 slots), so that none lies inside.
struct TransformSources {
    const uint32_t* frame[kSourceIndexes];
    uint32_t limit[kSourceIndexes];
};

// The steps every form shares, forced inline in an unnamed namespace so each
// file keeps its own copy, built for its own instruction set.
namespace {

#define ZOVA_TRANSFORM_STEP static inline __attribute__((always_inline))

// The taps an entry uses.
ZOVA_TRANSFORM_STEP uint32_t TapsOf(const MapEntry& e) {
    return e.tapCount < kMaxTaps ? e.tapCount : kMaxTaps;
}

// The word of dest for an entry of no taps.
ZOVA_TRANSFORM_STEP uint32_t AlphaOnly(uint32_t old, const MapEntry& e) {
    return (old & 0x00FFFFFFu) | uint32_t(e.alpha) << 24;
}

// Byte 3 from sum 3 and the entry's alpha, before its low 8 bits are kept.
ZOVA_TRANSFORM_STEP uint32_t AlphaOf(uint32_t sum3, uint32_t alpha) {
    return alpha == 255 ? sum3 >> 14 : (sum3 * alpha) >> 22;
}

#undef ZOVA_TRANSFORM_STEP

}  // namespace

using TransformLine = void (*)(uint32_t* dest, const MapEntry* entries, uint32_t words,
                               const TransformSources& sources);

#define ZOVA_TRANSFORM_LINE(name)                                         \
    void name(uint32_t* dest, const MapEntry* entries, uint32_t words, \
              const TransformSources& sources)

namespace scalar {
ZOVA_TRANSFORM_LINE(TransformLine);
// One word: `old` is the word of dest the entry writes over.
uint32_t TransformWord(uint32_t old, const MapEntry& entry, const TransformSources& sources);
}  // namespace scalar

// Exact for entries whose used taps all weigh below 32768; the others take
// scalar::TransformWord.
namespace sse2 {
ZOVA_TRANSFORM_LINE(TransformLine);
}  // namespace sse2

#undef ZOVA_TRANSFORM_LINE

}  // namespace zova
