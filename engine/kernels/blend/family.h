// The two-source blend kernels Average, Difference, Minimum, Maximum,
// Addition, Subtraction and Multiplication, with their path named by the
// caller: for the exports, and for the tests, the tool and the benchmark,
// which run every path.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

enum class Blend { Average, Difference, Minimum, Maximum, Addition, Subtraction, Multiplication };

// Runs one blend over the slice's lines. Only Difference has the lane
// arithmetic (its MMX path); the others ignore path.arithmetic.
void RunBlend(const RenderSlice* slice, Blend kind, KernelPath path);

void RunAverage(const RenderSlice* slice, KernelPath path);
void RunDifference(const RenderSlice* slice, KernelPath path);
void RunMinimum(const RenderSlice* slice, KernelPath path);
void RunMaximum(const RenderSlice* slice, KernelPath path);
void RunAddition(const RenderSlice* slice, KernelPath path);
void RunSubtraction(const RenderSlice* slice, KernelPath path);
void RunMultiplication(const RenderSlice* slice, KernelPath path);

}  // namespace zova
