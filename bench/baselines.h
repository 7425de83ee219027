// Kernels that do no effect, for comparison: they run on a RenderSlice like
// the real ones, so they can be timed directly and through the band renderer
// alike.
#pragma once

#include "zova32.h"

namespace bench {

// dest = source[1] over the slice's lines, by memcpy: one frame read, one
// written.
uint32_t ZOVA_CALL CopyBaseline(const RenderSlice* slice);

// source[0] = avg(source[0], source[1]) per byte, in place, in steps of the
// widest vectors the processor has (AVX2, else SSE2): two frames read and
// one written, the memory traffic of an in-place crossfade. Needs SSE2.
uint32_t ZOVA_CALL AverageBaseline(const RenderSlice* slice);

// Returns at once: what Render costs with no work at all.
uint32_t ZOVA_CALL EmptyKernel(const RenderSlice* slice);

}  // namespace bench
