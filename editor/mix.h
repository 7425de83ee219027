// One frame of a transition, as video editors expect it: the colour
// bytes by the engine's crossfade in the lane arithmetic of its MMX path
// (the only arithmetic MaximumCrossfade has is its plain one) on every
// pixel, and the alpha byte by its own rule, MixedAlpha. The Windows DLLs
// keep their own rules (an odd last pixel of a line left alone, alpha mixed
// as a colour byte); these functions are for hosts on other systems: the
// frei0r plug-ins, the MLT module and any adapter that mixes for an editor.
#pragma once

#include <cstdint>

#include "crossfade/family.h"
#include "zova32.h"

namespace zova_editor {

// The weights one line mixes with: those of its field, weightColour only
// for the fades through a colour (Crossfade::Colour), 0 for the others.
struct AlphaWeights {
    int32_t a, b, c;
};
AlphaWeights AlphaWeightsOf(const RenderJob& frame, zova::Crossfade kind, uint32_t line);

// Out alpha = (wA x alphaA + wB x alphaB + wC x 255) >> 14, on signed 32-bit
// numbers with an arithmetic shift, limited to 0..255 (which the
// transitions' weights, each in 0..16384 and summing to 16384, never need:
// two opaque inputs give exactly 255).
inline uint32_t MixedAlpha(const AlphaWeights& w, uint32_t alphaA, uint32_t alphaB) {
    const int32_t sum = int32_t(uint32_t(w.a) * alphaA + uint32_t(w.b) * alphaB +
                                uint32_t(w.c) * 255u);
    const int32_t alpha = sum >> 14;
    return alpha < 0 ? 0u : alpha > 255 ? 255u : uint32_t(alpha);
}

// Sets byte 3 of out[0..words) to MixedAlpha of byte 3 of a and b at the
// same place; bytes 0..2 are kept. out may be a or b.
void MixAlphaLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                  const AlphaWeights& w);

// The crossfade of `words` pixels of line y (a, b and out point at the
// first of them) under line y's weights and colour, every pixel, an odd
// last one included, by the arithmetic (the lane arithmetic mixes all four
// bytes alike, Maximum keeps byte 3 of a): the whole rule for frames whose
// four bytes are all colour, such as MLT's packed 4:2:2. out may be a or b.
void MixPixels(const RenderJob& frame, zova::Crossfade kind, uint32_t y, const uint32_t* a,
               const uint32_t* b, uint32_t* out, uint32_t words);

// Mixes lines [firstLine, lineEnd) of `first` and `second` into `out`, all
// three frames of frame.width x frame.height words, line y under the
// weights and colour of field y & 1 of `frame`; its frame pointers and
// format are not read, lines outside the frame are not touched. Bytes 0..2
// of every pixel, the odd last one of a line included, are the crossfade's;
// byte 3 is MixedAlpha. `out` may be `first` or `second`, or apart from
// both; nothing outside the three frames is read or written.
void MixLines(const RenderJob& frame, zova::Crossfade kind, const uint32_t* first,
              const uint32_t* second, uint32_t* out, uint32_t firstLine, uint32_t lineEnd);

// Every line of the frame.
void MixFrame(const RenderJob& frame, zova::Crossfade kind, const uint32_t* first,
              const uint32_t* second, uint32_t* out);

}  // namespace zova_editor
