#include "kernel_list.h"

#include <cstring>

#include "crossfade.h"

namespace zova {

const KernelInfo kKernels[] = {
    {"Zerivodur", Zerivodur, RunZerivodur, true},
    {"ColorCrossfade", ColorCrossfade, RunColorCrossfade, true},
    {"DifferenceCrossfade", DifferenceCrossfade, RunDifferenceCrossfade, true},
    {"MaximumCrossfade", MaximumCrossfade, RunMaximumCrossfade, false},
};

const size_t kKernelCount = sizeof kKernels / sizeof kKernels[0];

const KernelInfo* FindKernel(const char* name) {
    for (const KernelInfo& k : kKernels) {
        if (std::strcmp(k.name, name) == 0) return &k;
    }
    return nullptr;
}

}  // namespace zova
