// The per-line operations of Stretch, and the positions of a line.
//
// Word x of a dest line is made from the words of source[0] and source[1]
// (s0, s1) of the same line at the 16.16 position pos = start + x * step,
// on 32 bits that wrap: i = pos >> 16 (arithmetic), f = pos & 0xFFFF. For
// byte k of every word, on 32-bit integers whose products and sums wrap,
// with the low 8 bits stored:
//   Nearest (mode 0)  (A * s0[i] + B * s1[i]) >> 14
//   Linear (mode 1)   (kA0 * s0[i] + kA1 * s0[j] + kB0 * s1[i] + kB1 * s1[j]) >> 14
//       j = i + 1, or i where i + 1 is not below the line's length N;
//       kA0 = trunc((65536 - f) * A / 65536), kA1 = trunc(f * A / 65536),
//       kB0 and kB1 alike from B, truncated toward zero.
// The tap weights are defined as double products w * A, w = (65536 - f) *
// (1 / 65536), 1 - w = f / 65536, truncated. Both factors of w are exact
// doubles, and (65536 - f) * A has at most 47 significant bits, so each
// product is exact and its truncation is the integer quotient above: the
// forms compute it so, bit for bit, with no floating point per word.
//
// An index outside the line (a scale below 1, not positive or not a number,
// a centre beyond the line's end, or positions that wrap) is clamped into
// 0..N-1 before j is chosen; f stays as it is.
//
// A line form writes dest[from..to) of one line. The SIMD forms take whole
// blocks of kWordsPerStep words that their caller has checked: positions
// do not fall, advance at most one word per word and do not wrap, and
// every word a block loads (kWordsPerStep words from the block's first
// index, one more for Linear) lies in the line. They are exact for A and B
// not negative with A + B at most 16384: every sum then stays in
// 0..255 << 14 and each tap weight fits in 16 bits.
#pragma once

#include <cstdint>

#include "kernel_path.h"

namespace zova {

// The 16.16 position of a line's word 0 and its advance per word.
struct StretchPositions {
    int32_t start;
    int32_t step;
};

// What a line form needs: the positions, the field's weights, and N.
struct StretchTaps {
    int32_t start, step;
    int32_t a, b;  // weightA, weightB
    uint32_t words;
};

using StretchLine = void (*)(uint32_t* dest, const uint32_t* s0, const uint32_t* s1,
                             uint32_t from, uint32_t to, const StretchTaps& t);

// The positions of a line of `words` words, from its field's offsetX and
// scaleX, in IEEE double arithmetic step by step:
//   z     = N / 2 (rounded down) + (offsetX * N) * 0.01
//   X0    = z * (1 - 1 / scaleX), 0 where that is below 0 or not a number
//   start = trunc(X0 * 65536), step = trunc(65536 / scaleX)
// A value outside the 32-bit range, or not a number, truncates to
// 0x80000000, as the processor's own conversions give it.
using LinePositionsForm = StretchPositions (*)(double offsetX, double scaleX, uint32_t words);

// A Nearest form with a shuffle by indices mixes the source words once per
// run of kPremixedChunk words where the step is at most kPremixedStep (a
// zoom by 4/3 or more): there, mixing every source word the run uses is
// cheaper than mixing every block's taps.
constexpr int32_t kPremixedStep = 49152;
constexpr uint32_t kPremixedChunk = 1024;

#define ZOVA_STRETCH_LINES                                                                   \
    void Nearest(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from,        \
                 uint32_t to, const StretchTaps& t);                                           \
    void Linear(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from,         \
                uint32_t to, const StretchTaps& t)

namespace scalar {
ZOVA_STRETCH_LINES;
// On the x87 unit, under a control word of its own for the call.
StretchPositions LinePositions(double offsetX, double scaleX, uint32_t words);
}  // namespace scalar

namespace sse2 {
ZOVA_STRETCH_LINES;
// On SSE2, in round-to-nearest for the call.
StretchPositions LinePositions(double offsetX, double scaleX, uint32_t words);
}  // namespace sse2

namespace avx2 {
ZOVA_STRETCH_LINES;
}  // namespace avx2

namespace avx512 {
ZOVA_STRETCH_LINES;
}  // namespace avx512

#undef ZOVA_STRETCH_LINES

}  // namespace zova
