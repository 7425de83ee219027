// The band renderer behind the export Render.
#pragma once

#include <cstdint>

#include "zova32.h"

namespace zova {

constexpr uint32_t kRenderFailed = 0xFFFFFFFFu;

// Renders the job on `workers` threads (at most 32 are used), one band each.
uint32_t RenderOnWorkers(const RenderJob* job, KernelProc kernel, uint32_t workers);

}  // namespace zova
