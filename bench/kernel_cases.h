// The table of bench cases: every kernel the engine may export, with the
// variants worth timing, the job fields each reads, the traffic it is
// measured against and the share of that baseline it aims at. A kernel adds
// a row here; a row whose kernel the engine does not export is left out.
#pragma once

#include <cstddef>

#include "baselines.h"
#include "frame_set.h"
#include "kernel_list.h"

namespace bench {

// The share of its baseline, in per cent, that one direct call on the best
// instructions aims at, per arithmetic; 0: no aim.
struct Aim {
    int plain;
    int lanes;
};

struct KernelCase {
    const char* kernel;   // its name in zova::kKernels
    const char* variant;  // what tells the rows of one kernel apart, or ""
    bool bgraOnly;        // not timed on YU10 frames
    // Fills the fields the kernel reads beyond FrameSet::job(); false when it
    // cannot (the memory for a map). Null: the common job serves.
    bool (*setUp)(RenderJob* job, FrameSet* frames);
    Traffic traffic;
    Aim aim;
};

extern const KernelCase kKernelCases[];
extern const size_t kKernelCaseCount;

// The engine's kernel of a case, or null while the engine has none of that
// name.
const zova::KernelInfo* KernelOf(const KernelCase& kernelCase);

}  // namespace bench
