// The jobs of the render stress: one for each worker thread of the two
// render processes, each a different kernel or format. All of them mix
// source[1] into source[0] in place, so a frame is rendered again by
// putting source[0] back first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "guarded_frame.h"
#include "zova32.h"

namespace stress {

constexpr int kJobs = 8;

struct JobSpec {
    const char* name;
    uint32_t width, height, format;
    bool readsMmx;  // the kernel has an MMX path beside its plain one
};

extern const JobSpec kJobSpecs[kJobs];

// The kernel of job `index`. Not in the table: the engine's exports are only
// known once the program runs.
KernelProc JobKernel(int index);

// The frames and the record of one job, in guarded buffers.
class JobFrames {
public:
    explicit JobFrames(int index);
    JobFrames(const JobFrames&) = delete;
    JobFrames& operator=(const JobFrames&) = delete;

    // Puts source[0] back as it was before the first render.
    void Reset();
    const RenderJob* job() const { return &job_; }
    KernelProc kernel() const { return kernel_; }
    // The rendered frame: source[0].
    const uint8_t* result() const { return a_.bytes(); }
    size_t bytes() const { return a_.size(); }

private:
    RenderJob job_;
    KernelProc kernel_;
    zova_test::GuardedBuffer original_, a_, b_;
};

// Bytes of one frame of job `index`.
size_t JobBytes(int index);

}  // namespace stress
