// The per-line operations of the two-source blend kernels. Each combines
// one line of source[1] (b) into source[0] (a), in place, byte by byte, and
// has the same form on every instruction set; the SSE2 and AVX2 forms take
// a word count that is a whole number of steps (kWordsPerStep), the AVX-512
// forms any count (whole pairs for the lanes arithmetic).
//
// For byte k of every word, a and b the unsigned bytes at the same place:
//   Average         (a + b) >> 1                 all four bytes
//   DifferencePlain |a - b|                      bytes 0..2; byte 3 keeps a's
//   Minimum         min(a, b)                    bytes 0..2; byte 3 keeps a's
//   Maximum         max(a, b)                    bytes 0..2; byte 3 keeps a's
//   Addition        min(a + b, 255)              all four bytes
//   Subtraction     max(a - b, 0)                all four bytes
//   Multiplication  (a * b) >> 8                 all four bytes (255 * 255 gives 254)
//   DifferenceLanes |a - b| on bytes 0..2 and 255 in byte 3, for whole pairs
//                   of words only: an odd last word of a line keeps its value
//                   (the MMX path of Difference)
// Every form is exact for every input.
#pragma once

#include <cstdint>

#include "kernel_path.h"

namespace zova {

using BlendLine = void (*)(uint32_t* a, const uint32_t* b, uint32_t words);

// What byte 3 of every word a line operation writes becomes.
enum class Byte3 {
    Blended,  // the operation's result, as bytes 0..2
    Kept,     // a's byte 3, unchanged
    Opaque,   // 255
};

#define ZOVA_BLEND_LINE(name) void name(uint32_t* a, const uint32_t* b, uint32_t words)

namespace scalar {
ZOVA_BLEND_LINE(AverageLine);
ZOVA_BLEND_LINE(DifferencePlainLine);
ZOVA_BLEND_LINE(MinimumLine);
ZOVA_BLEND_LINE(MaximumLine);
ZOVA_BLEND_LINE(AdditionLine);
ZOVA_BLEND_LINE(SubtractionLine);
ZOVA_BLEND_LINE(MultiplicationLine);
ZOVA_BLEND_LINE(DifferenceLanesLine);
}  // namespace scalar

namespace mmx {
ZOVA_BLEND_LINE(DifferenceLanesLine);
}  // namespace mmx

namespace sse2 {
ZOVA_BLEND_LINE(AverageLine);
ZOVA_BLEND_LINE(DifferencePlainLine);
ZOVA_BLEND_LINE(MinimumLine);
ZOVA_BLEND_LINE(MaximumLine);
ZOVA_BLEND_LINE(AdditionLine);
ZOVA_BLEND_LINE(SubtractionLine);
ZOVA_BLEND_LINE(MultiplicationLine);
ZOVA_BLEND_LINE(DifferenceLanesLine);
}  // namespace sse2

namespace avx2 {
ZOVA_BLEND_LINE(AverageLine);
ZOVA_BLEND_LINE(DifferencePlainLine);
ZOVA_BLEND_LINE(MinimumLine);
ZOVA_BLEND_LINE(MaximumLine);
ZOVA_BLEND_LINE(AdditionLine);
ZOVA_BLEND_LINE(SubtractionLine);
ZOVA_BLEND_LINE(MultiplicationLine);
ZOVA_BLEND_LINE(DifferenceLanesLine);
}  // namespace avx2

namespace avx512 {
ZOVA_BLEND_LINE(AverageLine);
ZOVA_BLEND_LINE(DifferencePlainLine);
ZOVA_BLEND_LINE(MinimumLine);
ZOVA_BLEND_LINE(MaximumLine);
ZOVA_BLEND_LINE(AdditionLine);
ZOVA_BLEND_LINE(SubtractionLine);
ZOVA_BLEND_LINE(MultiplicationLine);
ZOVA_BLEND_LINE(DifferenceLanesLine);
}  // namespace avx512

#undef ZOVA_BLEND_LINE

}  // namespace zova
