// Render's workers on POSIX threads, for the native build of the portable
// core. A thread's start routine there has another form than a KernelProc,
// so each thread starts in a small routine that calls the kernel.
#include "worker_threads.h"

#include <pthread.h>

#include "processor.h"
#include "render.h"

namespace zova {

namespace {

struct KernelCall {
    KernelProc kernel;
    const RenderSlice* slice;
};

void* RunKernelCall(void* argument) {
    const KernelCall& call = *static_cast<const KernelCall*>(argument);
    call.kernel(call.slice);
    return nullptr;
}

}  // namespace

uint32_t RunKernelWorkers(KernelProc kernel, const RenderSlice* const* slices, uint32_t count) {
    KernelCall calls[kMaxWorkers];
    pthread_t threads[kMaxWorkers];
    uint32_t started = 0;
    while (started < count) {
        calls[started] = {kernel, slices[started]};
        if (pthread_create(&threads[started], nullptr, RunKernelCall, &calls[started]) != 0) break;
        ++started;
    }
    for (uint32_t i = 0; i < started; ++i) pthread_join(threads[i], nullptr);
    return started == count ? 0 : kRenderFailed;
}

}  // namespace zova
