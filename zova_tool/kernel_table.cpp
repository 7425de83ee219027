#include "kernel_table.h"

namespace zova_cli {

// The crossfades all take --colour, which only ColorCrossfade reads, so that
// one line of options serves any of them.
const KernelEntry kKernels[] = {
    {"Zerivodur", "the plain crossfade, A.png into B.png", Zerivodur, Timing::Crossfade,
     kWeightOptions | kColourOption},
    {"ColorCrossfade", "a crossfade through a colour, A.png into it, it into B.png",
     ColorCrossfade, Timing::ThroughColour, kWeightOptions | kColourOption},
    {"DifferenceCrossfade", "the difference crossfade", DifferenceCrossfade, Timing::Crossfade,
     kWeightOptions | kColourOption},
    {"MaximumCrossfade", "the maximum crossfade (a plain path only)", MaximumCrossfade,
     Timing::Crossfade, kWeightOptions | kColourOption},
};

const size_t kKernelCount = sizeof kKernels / sizeof kKernels[0];

std::string KernelNames() {
    std::string names;
    for (size_t k = 0; k < kKernelCount; ++k) names += (k ? ", " : "") + std::string(kKernels[k].name);
    return names;
}

}  // namespace zova_cli
