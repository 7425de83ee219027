// Render: one worker thread per band, the kernel itself as each thread's
// start routine and the band's slice as its argument, one wait for all.
#include "render.h"

#include <windows.h>

#include "bands.h"
#include "processor.h"

namespace zova {

uint32_t RenderOnWorkers(const RenderJob* job, KernelProc kernel, uint32_t workers) {
    if (workers == 0) return kRenderFailed;
    if (workers > kMaxWorkers) workers = kMaxWorkers;

    RenderSlice slices[kMaxWorkers];
    HANDLE threads[kMaxWorkers];
    PlanBands(job, workers, slices);

    // A KernelProc has the form of a thread procedure: the slice is its one
    // pointer argument and its result becomes the exit code.
    const auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(kernel);
    uint32_t started = 0;
    while (started < workers) {
        HANDLE thread = CreateThread(nullptr, 0, start, &slices[started], 0, nullptr);
        if (thread == nullptr) break;
        threads[started++] = thread;
    }

    DWORD result = kRenderFailed;
    if (started > 0) result = WaitForMultipleObjects(started, threads, TRUE, INFINITE);
    for (uint32_t i = 0; i < started; ++i) CloseHandle(threads[i]);
    return started == workers ? result : kRenderFailed;
}

}  // namespace zova

extern "C" uint32_t ZOVA_CALL Render(const RenderJob* job, KernelProc kernel) {
    // Read once: the Advanced dialog or another process may change the word
    // at any time, and this call keeps the value it started with.
    const uint32_t workers = Processors;
    return zova::RenderOnWorkers(job, kernel, workers);
}
