#include "kernel_table.h"

#include "values.h"

namespace zova_cli {

namespace {

const KernelEntry kKernels[] = {
    {"Zerivodur", Zerivodur, false},
    {"ColorCrossfade", ColorCrossfade, true},
    {"DifferenceCrossfade", DifferenceCrossfade, false},
    {"MaximumCrossfade", MaximumCrossfade, false},
};

}  // namespace

const KernelEntry* FindKernel(const std::string& name) {
    for (const KernelEntry& kernel : kKernels) {
        if (SameName(name, kernel.name)) return &kernel;
    }
    return nullptr;
}

std::string KernelNames() {
    std::string names;
    for (const KernelEntry& kernel : kKernels) {
        if (!names.empty()) names += ", ";
        names += kernel.name;
    }
    return names;
}

}  // namespace zova_cli
