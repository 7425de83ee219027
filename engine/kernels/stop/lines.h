// The per-line operations of Stop. Each writes, in one pass, line y of both
// field frames from lines of source[0]: the rebuilt line `rebuilt` and, when
// `copy` is not null, the copy of the centre line `centre` (line y itself)
// into the other field's frame. For byte k of every word:
//   Repeat    rebuilt = centre[x + offset]: the line below (offset = the
//             line's length in words), above (minus that) or line y itself (0)
//   Average   rebuilt = (up + down) >> 1
//   Blend     d_j = up_j + down_j - 2 centre_j for the bytes j = 0..2,
//             E = d_0² + d_1² + d_2²; rebuilt = centre where E is 0, else
//             rebuilt = (k (up + down) + (65536 - 2k) centre) >> 16 on all
//             four bytes, with the blend weight
//               k = 32768 for E above 768, else trunc(E * 32768 / 768)
// where up and down lie `offset` words before and after centre, the frame's
// lines following each other with no gap.
// For the integers E in 1..768 the quotient E * 32768 / 768 = 128 E / 3 has
// a fractional part of 0, 1/3 or 2/3, so its floating-point truncation is
// the integer quotient (128 E) / 3; every form computes that (and k = 0 at
// E = 0 gives centre too). The results stay within 0..255.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel_path.h"

namespace zova {

// The blend threshold: the measure E is compared with 3 times it.
constexpr uint32_t kBlendThreshold = 256;
constexpr uint32_t kBlendLimit = 3 * kBlendThreshold;

using StopLine = void (*)(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
                          ptrdiff_t offset);

#define ZOVA_STOP_LINE(name)                                                             \
    void name(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words, \
              ptrdiff_t offset)

#define ZOVA_STOP_LINES      \
    ZOVA_STOP_LINE(Repeat);  \
    ZOVA_STOP_LINE(Average); \
    ZOVA_STOP_LINE(Blend)

namespace scalar {
ZOVA_STOP_LINES;
}  // namespace scalar

namespace sse2 {
ZOVA_STOP_LINES;
}  // namespace sse2

namespace avx2 {
ZOVA_STOP_LINES;
}  // namespace avx2

namespace avx512 {
ZOVA_STOP_LINES;
}  // namespace avx512

#undef ZOVA_STOP_LINES

}  // namespace zova
