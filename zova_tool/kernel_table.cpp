#include "kernel_table.h"

namespace zova_cli {

namespace {

constexpr uint32_t kCrossfadeOptions = kWeightOptions | kColourOption;

}  // namespace

// The crossfades all take --colour, which only ColorCrossfade reads, so that
// one line of options serves any of them. The blends take no weights.
const KernelEntry kKernels[] = {
    {"Zerivodur", "the plain crossfade, A.png into B.png", Timing::Crossfade, kCrossfadeOptions},
    {"ColorCrossfade", "a crossfade through a colour, A.png into it, it into B.png",
     Timing::ThroughColour, kCrossfadeOptions},
    {"DifferenceCrossfade", "the difference crossfade", Timing::Crossfade, kCrossfadeOptions},
    {"MaximumCrossfade", "the maximum crossfade (a plain path only)", Timing::Crossfade,
     kCrossfadeOptions},
    {"Average", "(A + B) / 2 per byte, rounded down", Timing::None, 0},
    {"Difference", "|A - B| per colour byte", Timing::None, 0},
    {"Minimum", "the smaller of A and B per colour byte", Timing::None, 0},
    {"Maximum", "the larger of A and B per colour byte", Timing::None, 0},
    {"Addition", "A + B per byte, at most 255", Timing::None, 0},
    {"Subtraction", "A - B per byte, at least 0", Timing::None, 0},
    {"Multiplication", "A x B / 256 per byte", Timing::None, 0},
};

const size_t kKernelCount = sizeof kKernels / sizeof kKernels[0];

std::string KernelNames() {
    std::string names;
    for (size_t k = 0; k < kKernelCount; ++k) names += (k ? ", " : "") + std::string(kKernels[k].name);
    return names;
}

}  // namespace zova_cli
