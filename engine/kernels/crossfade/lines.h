// The per-line operations of the crossfade kernels. Each mixes one line of
// source[1] (b) with one of source[0] (a) into `out`, under the weights of
// the line's field, and has the same form on every instruction set; the SSE2
// and AVX2 forms take a word count that is a whole number of steps
// (kWordsPerStep), the AVX-512 forms any count (whole pairs for the lanes
// arithmetic).
// `out` may be a itself (the exported kernels work in place) or b, since
// each output word depends only on the input words at its own position; any
// other overlap is not allowed.
//
// Plain arithmetic, for byte k of every word (c: byte k of the colour), on
// 32-bit integers whose products and sums wrap:
//   Zerivodur   a + ((b - a) * wB >> 14)                     weightA unused
//   Colour      (wA * a + wB * b + wC * c) >> 14, its low 8 bits
//   Difference  |wA * a - wB * b| >> 14 on bytes 0..2; byte 3 keeps a's
//   Maximum     max(wA * a, wB * b) >> 14 on bytes 0..2; byte 3 keeps a's
// The SIMD forms are exact for the weights each formula reads in 0..16384,
// the only ones transitions produce; lines with other weights take the
// scalar form.
//
// Lane arithmetic (the MMX path), on bytes widened to 16-bit lanes, for
// whole pairs of words; an odd last word of a line keeps a's value:
//   term(x, w) = (4x * w16) >> 16, w16 the low 16 bits of w, signed
//   Zerivodur   sat(term(a, wA) + term(b, wB))
//   Colour      sat(term(a, wA) + term(b, wB) + term(c, wC))
//   Difference  |sat(term(a, wA)) - sat(term(b, wB))|
// with sums wrapping in 16 bits before the saturation to a byte, as the MMX
// adds do.
#pragma once

#include <cstdint>

#include "kernel_path.h"

namespace zova {

struct CrossfadeWeights {
    int32_t a, b, c;  // weightA, weightB, weightColour of the line's field
    uint32_t colour;  // the colour word the line mixes in
};

using CrossfadeLine = void (*)(uint32_t* out, const uint32_t* a, const uint32_t* b,
                               uint32_t words, const CrossfadeWeights& w);

#define ZOVA_CROSSFADE_LINE(name)                                                    \
    void name(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words, \
              const CrossfadeWeights& w)

namespace scalar {
ZOVA_CROSSFADE_LINE(ZerivodurPlain);
ZOVA_CROSSFADE_LINE(ColourPlain);
ZOVA_CROSSFADE_LINE(DifferencePlain);
ZOVA_CROSSFADE_LINE(MaximumPlain);
ZOVA_CROSSFADE_LINE(ZerivodurLanes);
ZOVA_CROSSFADE_LINE(ColourLanes);
ZOVA_CROSSFADE_LINE(DifferenceLanes);
}  // namespace scalar

namespace mmx {
ZOVA_CROSSFADE_LINE(ZerivodurLanes);
ZOVA_CROSSFADE_LINE(ColourLanes);
ZOVA_CROSSFADE_LINE(DifferenceLanes);
}  // namespace mmx

namespace sse2 {
ZOVA_CROSSFADE_LINE(ZerivodurPlain);
ZOVA_CROSSFADE_LINE(ColourPlain);
ZOVA_CROSSFADE_LINE(DifferencePlain);
ZOVA_CROSSFADE_LINE(MaximumPlain);
ZOVA_CROSSFADE_LINE(ZerivodurLanes);
ZOVA_CROSSFADE_LINE(ColourLanes);
ZOVA_CROSSFADE_LINE(DifferenceLanes);
}  // namespace sse2

namespace avx2 {
ZOVA_CROSSFADE_LINE(ZerivodurPlain);
ZOVA_CROSSFADE_LINE(ColourPlain);
ZOVA_CROSSFADE_LINE(DifferencePlain);
ZOVA_CROSSFADE_LINE(MaximumPlain);
ZOVA_CROSSFADE_LINE(ZerivodurLanes);
ZOVA_CROSSFADE_LINE(ColourLanes);
ZOVA_CROSSFADE_LINE(DifferenceLanes);
}  // namespace avx2

namespace avx512 {
ZOVA_CROSSFADE_LINE(ZerivodurPlain);
ZOVA_CROSSFADE_LINE(ColourPlain);
ZOVA_CROSSFADE_LINE(DifferencePlain);
ZOVA_CROSSFADE_LINE(MaximumPlain);
ZOVA_CROSSFADE_LINE(ZerivodurLanes);
ZOVA_CROSSFADE_LINE(ColourLanes);
ZOVA_CROSSFADE_LINE(DifferenceLanes);
}  // namespace avx512

#undef ZOVA_CROSSFADE_LINE

}  // namespace zova
