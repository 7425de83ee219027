// One frame of a frei0r transition: the engine's crossfade of the two inputs
// into the output, in the lane arithmetic of its MMX path (the only
// arithmetic MaximumCrossfade has is its plain one).
#pragma once

#include <cstdint>

#include "crossfade/family.h"
#include "zova32.h"

namespace zova_frei0r {

// Mixes `first` and `second` into `out`, all three frames of frame.width x
// frame.height words, line y under the weights and colour of field y & 1 of
// `frame` (the same in both fields for a frei0r frame, which is
// progressive); its frame pointers and format are not read. Words the
// arithmetic leaves alone are the first input's. `out` may be `first` or
// `second`, or apart from both; nothing outside the three frames is read or
// written.
void MixFrame(const RenderJob& frame, zova::Crossfade kind, const uint32_t* first,
              const uint32_t* second, uint32_t* out);

}  // namespace zova_frei0r
