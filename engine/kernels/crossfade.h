// The crossfade kernels Zerivodur, ColorCrossfade, DifferenceCrossfade and
// MaximumCrossfade, with their path named by the caller: for the exports,
// and for the tests, the tool and the benchmark, which run every path.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

enum class Crossfade { Zerivodur, Colour, Difference, Maximum };

// Runs one crossfade over the slice's lines. Maximum has the plain
// arithmetic only and ignores path.arithmetic.
void RunCrossfade(const RenderSlice* slice, Crossfade kind, KernelPath path);

void RunZerivodur(const RenderSlice* slice, KernelPath path);
void RunColorCrossfade(const RenderSlice* slice, KernelPath path);
void RunDifferenceCrossfade(const RenderSlice* slice, KernelPath path);
void RunMaximumCrossfade(const RenderSlice* slice, KernelPath path);

}  // namespace zova
