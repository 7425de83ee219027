// The per-line operations of the flips and Rotate: one line copied into
// dest, in order or in mirror order.
//   Copy        dest[x] = source[x]
//   Mirror      dest[x] = source[words - 1 - x]
//   MirrorLuma  the same, with bytes 1 and 3 of every word exchanged: in a
//               YU10 word (V, Y0, U, Y1) the two pixels change places and
//               share their chroma as before
// `ahead` is the distance in words from the source line to the one the
// kernel reads next, which the SIMD forms prefetch as they go, each vector
// at the place it will be read, where the processor's own prefetcher
// would not find it in time (the next line starting away from where this
// one ends); 0 for none. A prefetch never faults, so the last line's may
// point past the frame. The SIMD forms take a word count that is a whole
// number of steps (kWordsPerStep). There is no MMX form: MMX has no word
// shuffle, and the scalar forms already move whole words. The scalar Copy is memcpy; the
// SIMD ones are plain loads and stores, which the C runtime's memcpy does
// not always match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel_path.h"

namespace zova {

using FlipLine = void (*)(uint32_t* dest, const uint32_t* source, uint32_t words,
                          ptrdiff_t ahead);

#define ZOVA_FLIP_LINES                                                                     \
    void Copy(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead);       \
    void Mirror(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead);     \
    void MirrorLuma(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead)

namespace scalar {
ZOVA_FLIP_LINES;
}  // namespace scalar

namespace sse2 {
ZOVA_FLIP_LINES;
}  // namespace sse2

namespace avx2 {
ZOVA_FLIP_LINES;
}  // namespace avx2

namespace avx512 {
ZOVA_FLIP_LINES;
}  // namespace avx512

#undef ZOVA_FLIP_LINES

}  // namespace zova
