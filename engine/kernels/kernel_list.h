// Every kernel the engine exports, by name: the export itself and the same
// kernel with its path named by the caller. The tool, the tests and the
// benchmark walk this one list.
#pragma once

#include <cstddef>

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

struct KernelInfo {
    const char* name;     // the export's name
    KernelProc exported;  // takes its path from the MMX word and the processor
    PathKernel run;       // takes the path it is given
    bool hasLanes;        // has an MMX path (the lane arithmetic) beside the plain one
};

extern const KernelInfo kKernels[];
extern const size_t kKernelCount;

// The kernel of that name (case-sensitive), or null.
const KernelInfo* FindKernel(const char* name);
// The kernel of that export, or null for a function that is none of them.
const KernelInfo* FindKernel(KernelProc exported);

}  // namespace zova
