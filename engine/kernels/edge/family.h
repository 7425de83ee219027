// The Edge kernel with its instruction set named by the caller: for the
// export, and for the tests, the tool and the benchmark, which run every
// form. Edge has one arithmetic and ignores path.arithmetic.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

void RunEdge(const RenderSlice* slice, KernelPath path);

}  // namespace zova
