// The crossfade kernels Zerivodur, ColorCrossfade, DifferenceCrossfade and
// MaximumCrossfade, with their path named by the caller: for the exports,
// and for the tests, the tool and the benchmark, which run every path.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

enum class Crossfade { Zerivodur, Colour, Difference, Maximum };

// Runs one crossfade over the slice's lines, in place. Maximum has the plain
// arithmetic only and ignores path.arithmetic.
void RunCrossfade(const RenderSlice* slice, Crossfade kind, KernelPath path);

// The same bytes into the job's dest instead of source[0], which is only
// read: the words the arithmetic leaves alone (an odd last word of a line
// on the lane arithmetic) are copied from source[0]. dest may also be
// source[0] or source[1] itself.
void RunCrossfadeInto(const RenderSlice* slice, Crossfade kind, KernelPath path);

void RunZerivodur(const RenderSlice* slice, KernelPath path);
void RunColorCrossfade(const RenderSlice* slice, KernelPath path);
void RunDifferenceCrossfade(const RenderSlice* slice, KernelPath path);
void RunMaximumCrossfade(const RenderSlice* slice, KernelPath path);

}  // namespace zova
