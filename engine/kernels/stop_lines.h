// The per-line operations of Stop. Each writes one line `out` of a field's
// frame from lines of source[0]: `centre` is a source line, and the lines
// above and below it (up, down) lie `stride` words before and after it, the
// frame's lines following each other with no gap. For byte k of every word:
//   Copy      out = centre                      (stride not read)
//   Average   out = (up + down) >> 1
//   Blend     d_j = up_j + down_j - 2 centre_j for the bytes j = 0..2,
//             E = d_0² + d_1² + d_2²; out = centre where E is 0, else
//             out = (k (up + down) + (65536 - 2k) centre) >> 16 on all four
//             bytes, with the blend weight
//               k = 32768 for E above 768, else trunc(E * 32768 / 768).
// For the integers E in 1..768 the quotient E * 32768 / 768 = 128 E / 3 has
// a fractional part of 0, 1/3 or 2/3, so its floating-point truncation is
// the integer quotient (128 E) / 3; every form computes that (and k = 0 at
// E = 0 gives centre too). The results stay within 0..255.
#pragma once

#include <cstdint>

#include "kernel_path.h"

namespace zova {

// The blend threshold: the measure E is compared with 3 times it.
constexpr uint32_t kBlendThreshold = 256;
constexpr uint32_t kBlendLimit = 3 * kBlendThreshold;

using StopLine = void (*)(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride);

#define ZOVA_STOP_LINES                                                                   \
    void Copy(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride);    \
    void Average(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride); \
    void Blend(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride)

namespace scalar {
ZOVA_STOP_LINES;
}  // namespace scalar

namespace sse2 {
ZOVA_STOP_LINES;
}  // namespace sse2

namespace avx2 {
ZOVA_STOP_LINES;
}  // namespace avx2

#undef ZOVA_STOP_LINES

}  // namespace zova
