// The tone kernels BW, Duotone and Duotone2, with their path named by the
// caller: for the exports, and for the tests, the tool and the benchmark.
// They have one arithmetic each (the MMX word is not read): only path.isa
// matters.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

// BW: dest = grey of source[0] (BGRA, byte 3 of dest kept), or source[0]'s
// lumas with neutral chroma (YU10).
void RunBW(const RenderSlice* slice, KernelPath path);
// Duotone: dest recoloured in place from table[y & 1] by brightness.
void RunDuotone(const RenderSlice* slice, KernelPath path);
// Duotone2: dest mixed in place with its Duotone colour by weightA, weightB.
void RunDuotone2(const RenderSlice* slice, KernelPath path);

}  // namespace zova
