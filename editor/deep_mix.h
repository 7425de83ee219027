// A transition's line in 16-bit or 32-bit float RGBA (or RGB), by the same
// weights as the 8-bit lines, in floating point: with wa = wA / 16384, wb =
// wB / 16384 and wc = wC / 16384 (wC only for the fades through a colour),
// every colour channel is
//   wa x A + wb x B + wc x C          (C the channel of the colour, 0 to 1)
//   |wa x A - wb x B|                 Difference
//   max(wa x A, wb x B)               Maximum
// and alpha wa x alphaA + wb x alphaB + wc for every kind. Float values are
// taken as they are, outside 0..1 (HDR) too, and nothing is clamped; 16-bit
// values are 0..65535 (C and the wc term scaled to 65535), the result
// rounded to nearest (ties to even) and limited to 0..65535.
#pragma once

#include <cstdint>

#include "crossfade/family.h"
#include "zova32.h"

namespace zova_editor {

// How a lane is mixed.
enum class DeepMix : int32_t { Sum, Difference, Maximum };

// The weights and colour of one line in floating point; colour[k] is
// already in the line's units (0..1 for float, 0..65535 for 16-bit), and
// colour[3] is the unit itself, so alpha is one more Sum lane.
struct DeepWeights {
    DeepMix mix;
    float a, b, c;
    float colour[4];
};

// The weights of line `line` of `frame` (its field's), for lines whose unit
// is `unit` (1 or 65535). frame.colour holds the colour in the plug-ins'
// byte order (red, green, blue, alpha), as the 8-bit lines take it.
DeepWeights DeepWeightsOf(const RenderJob& frame, zova::Crossfade kind, uint32_t line, float unit);

// `pixels` pixels of `channels` (3 or 4) floats or 16-bit values each; out
// may be a or b. The form is chosen by the processor (SSE2, AVX2, and
// AVX-512 for 16-bit lines: deep_mix.cpp says why not for float); every
// form gives the same values.
void MixFloatLine(const DeepWeights& w, const float* a, const float* b, float* out,
                  uint32_t pixels, uint32_t channels);
void MixShortLine(const DeepWeights& w, const uint16_t* a, const uint16_t* b, uint16_t* out,
                  uint32_t pixels, uint32_t channels);

}  // namespace zova_editor
