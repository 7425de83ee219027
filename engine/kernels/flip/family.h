// The geometry kernels FlipHorizontal, FlipVertical and Rotate, with their
// path named by the caller: for the exports, and for the tests, the tool
// and the benchmark. They have one behaviour each (the MMX word is not
// read): only path.isa matters.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

// dest line y = source[0] line y in mirror order (YU10: lumas exchanged).
void RunFlipHorizontal(const RenderSlice* slice, KernelPath path);
// dest line y = source[0] line height - marginY - 1 - y, or line 0 when
// that is negative.
void RunFlipVertical(const RenderSlice* slice, KernelPath path);
// Both: the source line of FlipVertical in the mirror order of
// FlipHorizontal.
void RunRotate(const RenderSlice* slice, KernelPath path);

}  // namespace zova
