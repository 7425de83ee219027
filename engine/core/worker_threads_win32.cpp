// Render's workers on the system's threads: a KernelProc has the form of a
// thread procedure, so the kernel itself is each thread's start routine and
// its slice the thread's one argument, with nothing in between.
#include "worker_threads.h"

#include <windows.h>

#include "processor.h"
#include "render.h"

namespace zova {

uint32_t RunKernelWorkers(KernelProc kernel, const RenderSlice* const* slices, uint32_t count) {
    const auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(kernel);
    HANDLE threads[kMaxWorkers];
    uint32_t started = 0;
    while (started < count) {
        // Windows 9x fails CreateThread without a place for the thread id.
        DWORD threadId;
        HANDLE thread = CreateThread(nullptr, 0, start, const_cast<RenderSlice*>(slices[started]),
                                     0, &threadId);
        if (thread == nullptr) break;
        threads[started++] = thread;
    }

    DWORD result = kRenderFailed;
    if (started > 0) result = WaitForMultipleObjects(started, threads, TRUE, INFINITE);
    for (uint32_t i = 0; i < started; ++i) CloseHandle(threads[i]);
    return started == count ? result : kRenderFailed;
}

}  // namespace zova
