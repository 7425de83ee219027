// The per-line operations of FlipHorizontal and Rotate: one line copied
// into dest in mirror order.
//   Mirror      dest[x] = source[words - 1 - x]
//   MirrorLuma  the same, with bytes 1 and 3 of every word exchanged: in a
//               YU10 word (V, Y0, U, Y1) the two pixels change places and
//               share their chroma as before
// The SIMD forms take a word count that is a whole number of steps
// (kWordsPerStep). There is no MMX form: MMX has no word shuffle, and the
// scalar copy already moves whole words.
#pragma once

#include <cstdint>

#include "kernel_path.h"

namespace zova {

using MirrorLine = void (*)(uint32_t* dest, const uint32_t* source, uint32_t words);

#define ZOVA_MIRROR_LINES                                                  \
    void Mirror(uint32_t* dest, const uint32_t* source, uint32_t words);     \
    void MirrorLuma(uint32_t* dest, const uint32_t* source, uint32_t words)

namespace scalar {
ZOVA_MIRROR_LINES;
}  // namespace scalar

namespace sse2 {
ZOVA_MIRROR_LINES;
}  // namespace sse2

namespace avx2 {
ZOVA_MIRROR_LINES;
}  // namespace avx2

#undef ZOVA_MIRROR_LINES

}  // namespace zova
