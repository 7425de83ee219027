// The per-line operation of the Edge kernel, the same form on every
// instruction set. For byte k (0, 1, 2) of word x, with C word x of the
// line, L and R words x - 1 and x + 1, U word x of the line marginY above:
//   v_k        = |4 C_k - 2 U_k - L_k - R_k|
//   dest_k     = min(v_k, 255)
//   dest_3     = min(v_0 + 2 v_1 + 2 v_2, 255), from the unlimited v_k
// Byte 3 of the source words takes no part. A line form reads c[-1] and
// c[words], so its caller keeps both inside the line; the SSE2 and AVX2
// forms take a word count that is a whole number of steps (kWordsPerStep),
// the AVX-512 form any count.
#pragma once

#include <cstdint>

#include "kernel_path.h"

namespace zova {

using EdgeLine = void (*)(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words);

#define ZOVA_EDGE_LINE(name) \
    void name(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words)

namespace scalar {
ZOVA_EDGE_LINE(EdgeLine);
}  // namespace scalar

namespace sse2 {
ZOVA_EDGE_LINE(EdgeLine);
}  // namespace sse2

namespace avx2 {
ZOVA_EDGE_LINE(EdgeLine);
}  // namespace avx2

namespace avx512 {
ZOVA_EDGE_LINE(EdgeLine);
}  // namespace avx512

#undef ZOVA_EDGE_LINE

}  // namespace zova
