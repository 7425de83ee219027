// The per-line operations of the flips and Rotate: one line copied into
// dest, in order or in mirror order.
//   Copy        dest[x] = source[x]
//   Mirror      dest[x] = source[words - 1 - x]
//   MirrorLuma  the same, with bytes 1 and 3 of every word exchanged: in a
//               YU10 word (V, Y0, U, Y1) the two pixels change places and
//               share their chroma as before
// The SIMD forms take a word count that is a whole number of steps
// (kWordsPerStep). There is no MMX form: MMX has no word shuffle, and the
// scalar forms already move whole words. The scalar Copy is memcpy; the
// SIMD ones are plain loads and stores, which the C runtime's memcpy does
// not always match.
#pragma once

#include <cstdint>

#include "kernel_path.h"

namespace zova {

using FlipLine = void (*)(uint32_t* dest, const uint32_t* source, uint32_t words);

#define ZOVA_FLIP_LINES                                                    \
    void Copy(uint32_t* dest, const uint32_t* source, uint32_t words);       \
    void Mirror(uint32_t* dest, const uint32_t* source, uint32_t words);     \
    void MirrorLuma(uint32_t* dest, const uint32_t* source, uint32_t words)

namespace scalar {
ZOVA_FLIP_LINES;
}  // namespace scalar

namespace sse2 {
ZOVA_FLIP_LINES;
}  // namespace sse2

namespace avx2 {
ZOVA_FLIP_LINES;
}  // namespace avx2

#undef ZOVA_FLIP_LINES

}  // namespace zova
