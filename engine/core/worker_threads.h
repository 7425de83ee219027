// The worker threads of Render, one file per platform behind this call:
// worker_threads_win32.cpp (the system's threads, the kernel itself as each
// thread's start routine) and worker_threads_posix.cpp (POSIX threads, for
// the native build of the portable core).
#pragma once

#include <cstdint>

#include "zova32.h"

namespace zova {

// Starts one worker per slice at once, worker i running kernel(slices[i]),
// and waits until every worker that started has ended. The result of the
// wait (0 when all ended), or 0xFFFFFFFF when a worker could not be started;
// the slices of workers that did not start are left unprocessed. count is
// at most kMaxWorkers.
uint32_t RunKernelWorkers(KernelProc kernel, const RenderSlice* const* slices, uint32_t count);

}  // namespace zova
