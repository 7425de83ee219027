// The crossfade kernels with their path and instruction set chosen by the
// caller, for the exports and for tests that run every path.
#pragma once

#include "simd.h"
#include "zova32.h"

namespace zova {

enum class Crossfade { Zerivodur, Colour, Difference, Maximum };

// Plain: the per-byte integer formulas. Mmx: the 16-bit lane arithmetic of
// the MMX path, whichever instructions carry it. They differ by design.
enum class Arithmetic { Plain, Mmx };

// Runs one crossfade over the slice's lines. Maximum has the plain
// arithmetic only and ignores `arithmetic`.
void RunCrossfade(const RenderSlice* slice, Crossfade kind, Arithmetic arithmetic, Simd simd);

}  // namespace zova
