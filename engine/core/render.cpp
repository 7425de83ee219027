// Render: one worker thread per band, the kernel itself as each thread's
// start routine and the band's slice as its argument, one wait for all
// (worker_threads.h).
#include "render.h"

#include "bands.h"
#include "kernel_address.h"
#include "kernel_list.h"
#include "processor.h"
#include "worker_threads.h"

namespace zova {

namespace {

uint32_t ClampWorkers(uint32_t workers) { return workers > kMaxWorkers ? kMaxWorkers : workers; }

// What a worker of a path kernel gets: its slice, the kernel and the path.
// The slice comes first, so the worker, a KernelProc, finds the rest from
// the slice it is given.
struct PathWork {
    RenderSlice slice;
    PathKernel kernel;
    KernelPath path;
};

uint32_t ZOVA_CALL RunPathWork(const RenderSlice* slice) {
    const PathWork& work = *reinterpret_cast<const PathWork*>(slice);
    work.kernel(&work.slice, work.path);
    return 0;
}

}  // namespace

uint32_t RenderOnWorkers(const RenderJob* job, KernelProc kernel, uint32_t workers) {
    if (workers == 0) return kRenderFailed;
    workers = ClampWorkers(workers);
    RenderSlice slices[kMaxWorkers];
    const RenderSlice* arguments[kMaxWorkers];
    PlanBands(job, workers, slices);
    for (uint32_t i = 0; i < workers; ++i) arguments[i] = &slices[i];
    return RunKernelWorkers(kernel, arguments, workers);
}

uint32_t RenderOnWorkers(const RenderJob* job, PathKernel kernel, KernelPath path,
                         uint32_t workers) {
    if (workers == 0) return kRenderFailed;
    workers = ClampWorkers(workers);
    RenderSlice slices[kMaxWorkers];
    PathWork work[kMaxWorkers];
    const RenderSlice* arguments[kMaxWorkers];
    PlanBands(job, workers, slices);
    for (uint32_t i = 0; i < workers; ++i) {
        work[i] = {slices[i], kernel, path};
        arguments[i] = &work[i].slice;
    }
    return RunKernelWorkers(RunPathWork, arguments, workers);
}

}  // namespace zova

extern "C" uint32_t ZOVA_CALL Render(const RenderJob* job, KernelProc kernel) {
    // Both words read once: the Advanced dialog or another process may
    // change them at any time, and this call keeps the values it started
    // with. Each of the engine's kernels would read MMX again in every
    // worker, so a change while the workers start could give a frame whose
    // bands took different paths; its path is chosen here instead, once for
    // all of them. A caller's own kernel runs as it is.
    const uint32_t workers = Processors;
    if (const zova::KernelInfo* known = zova::FindKernel(zova::FollowImportJump(kernel))) {
        return zova::RenderOnWorkers(job, known->run, zova::ExportedPath(), workers);
    }
    return zova::RenderOnWorkers(job, kernel, workers);
}
