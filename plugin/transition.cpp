#include "transition.h"

#include <windows.h>

namespace zerivodur {

namespace {

// The block behind a handle, locked for as long as this lives; no words
// for a handle of 0 or one that cannot be locked. Only its whole words, as
// GlobalSize counts them, are read.
class LockedBlock {
public:
    explicit LockedBlock(uint32_t paramHandle)
        : handle_(reinterpret_cast<HGLOBAL>(uintptr_t(paramHandle))) {
        const void* words = handle_ != nullptr ? GlobalLock(handle_) : nullptr;
        if (words == nullptr) {
            handle_ = nullptr;
            return;
        }
        words_ = {static_cast<const int32_t*>(words), GlobalSize(handle_) / sizeof(int32_t)};
    }
    ~LockedBlock() {
        if (handle_ != nullptr) GlobalUnlock(handle_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    const ParamWords& words() const { return words_; }

private:
    HGLOBAL handle_;
    ParamWords words_ = {nullptr, 0};
};

}  // namespace

FrameParameters ReadParameters(uint32_t paramHandle, const FieldPositions& positions) {
    const LockedBlock block(paramHandle);
    return ReadFrameParameters(block.words(), positions);
}

KernelProc BuildTransitionJob(const HostRecord& record, int32_t index, RenderJob* job) {
    // No block is locked for an index outside the table.
    if (TransitionKernel(index) == nullptr) return nullptr;
    const LockedBlock block(record.frame.paramHandle);
    return BuildTransitionJob(record, index, block.words(), job);
}

int32_t RenderTransition(HostRecord* record, int32_t index, ProgressIndicateFn progress,
                         TestAbortFn) {
    RenderJob job;
    // The block is unlocked again before Render starts.
    if (const KernelProc kernel = BuildTransitionJob(*record, index, &job)) Render(&job, kernel);
    // Once Render has started the frame runs to its end: TestAbort is not asked.
    if (progress != nullptr) progress(1, 1);
    record->hostFlags |= kRendered;
    return 1;
}

}  // namespace zerivodur
