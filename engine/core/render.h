// The band renderer behind the export Render.
#pragma once

#include <cstdint>

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

constexpr uint32_t kRenderFailed = 0xFFFFFFFFu;

// Renders the job on `workers` threads (at most 32 are used), one band each,
// with the kernel itself as every thread's start routine.
uint32_t RenderOnWorkers(const RenderJob* job, KernelProc kernel, uint32_t workers);

// The same with a kernel that runs the path it is given: for callers that
// name the worker count and the path instead of taking them from the shared
// words.
uint32_t RenderOnWorkers(const RenderJob* job, PathKernel kernel, KernelPath path,
                         uint32_t workers);

}  // namespace zova
