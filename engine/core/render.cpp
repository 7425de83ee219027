// Render: one worker thread per band, the kernel itself as each thread's
// start routine and the band's slice as its argument, one wait for all.
#include "render.h"

#include <windows.h>

#include "bands.h"
#include "processor.h"

namespace zova {

namespace {

// Starts one thread per argument and waits for all that started. The result
// of the wait, or kRenderFailed when a thread could not be started.
uint32_t RunThreads(LPTHREAD_START_ROUTINE start, void* const* arguments, uint32_t count) {
    HANDLE threads[kMaxWorkers];
    uint32_t started = 0;
    while (started < count) {
        // Windows 9x fails CreateThread without a place for the thread id.
        DWORD threadId;
        HANDLE thread = CreateThread(nullptr, 0, start, arguments[started], 0, &threadId);
        if (thread == nullptr) break;
        threads[started++] = thread;
    }

    DWORD result = kRenderFailed;
    if (started > 0) result = WaitForMultipleObjects(started, threads, TRUE, INFINITE);
    for (uint32_t i = 0; i < started; ++i) CloseHandle(threads[i]);
    return started == count ? result : kRenderFailed;
}

uint32_t ClampWorkers(uint32_t workers) { return workers > kMaxWorkers ? kMaxWorkers : workers; }

// What a worker of a path kernel gets: its slice, the kernel and the path.
struct PathWork {
    RenderSlice slice;
    PathKernel kernel;
    KernelPath path;
};

DWORD WINAPI RunPathWork(void* argument) {
    const PathWork& work = *static_cast<const PathWork*>(argument);
    work.kernel(&work.slice, work.path);
    return 0;
}

}  // namespace

uint32_t RenderOnWorkers(const RenderJob* job, KernelProc kernel, uint32_t workers) {
    if (workers == 0) return kRenderFailed;
    workers = ClampWorkers(workers);
    RenderSlice slices[kMaxWorkers];
    void* arguments[kMaxWorkers];
    PlanBands(job, workers, slices);
    for (uint32_t i = 0; i < workers; ++i) arguments[i] = &slices[i];
    // A KernelProc has the form of a thread procedure: the slice is its one
    // pointer argument and its result becomes the exit code.
    return RunThreads(reinterpret_cast<LPTHREAD_START_ROUTINE>(kernel), arguments, workers);
}

uint32_t RenderOnWorkers(const RenderJob* job, PathKernel kernel, KernelPath path,
                         uint32_t workers) {
    if (workers == 0) return kRenderFailed;
    workers = ClampWorkers(workers);
    RenderSlice slices[kMaxWorkers];
    PathWork work[kMaxWorkers];
    void* arguments[kMaxWorkers];
    PlanBands(job, workers, slices);
    for (uint32_t i = 0; i < workers; ++i) {
        work[i] = {slices[i], kernel, path};
        arguments[i] = &work[i];
    }
    return RunThreads(RunPathWork, arguments, workers);
}

}  // namespace zova

extern "C" uint32_t ZOVA_CALL Render(const RenderJob* job, KernelProc kernel) {
    // Read once: the Advanced dialog or another process may change the word
    // at any time, and this call keeps the value it started with.
    const uint32_t workers = Processors;
    return zova::RenderOnWorkers(job, kernel, workers);
}
