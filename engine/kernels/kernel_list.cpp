/*
 * Ties each kernel's name, exported function and path-taking form together in one constant table,
 * which both lookups scan from the top. They return pointers into that table, so callers free
 * nothing and the pointers stay valid while the program runs.
 */
#include "kernel_list.h"

#include <cstring>

#include "blend/family.h"
#include "crossfade/family.h"
#include "stop/family.h"
#include "tone/family.h"
#include "edge/family.h"
#include "flip/family.h"
#include "stretch/family.h"
#include "transform/family.h"

namespace zova {

// The header's extern declaration gives this const array external linkage; without it the array
// would be local to this source.
const KernelInfo kKernels[] = {
    {"Zerivodur", Zerivodur, RunZerivodur, true},
    {"ColorCrossfade", ColorCrossfade, RunColorCrossfade, true},
    {"DifferenceCrossfade", DifferenceCrossfade, RunDifferenceCrossfade, true},
    {"MaximumCrossfade", MaximumCrossfade, RunMaximumCrossfade, false},
    {"BW", BW, RunBW, false},
    {"Duotone", Duotone, RunDuotone, false},
    {"Duotone2", Duotone2, RunDuotone2, false},
    {"Stop", Stop, RunStop, false},
    {"Edge", Edge, RunEdge, false},
    {"Transform", Transform, RunTransform, false},
    {"Average", Average, RunAverage, false},
    {"Difference", Difference, RunDifference, true},
    {"Minimum", Minimum, RunMinimum, false},
    {"Maximum", Maximum, RunMaximum, false},
    {"Addition", Addition, RunAddition, false},
    {"Subtraction", Subtraction, RunSubtraction, false},
    {"Multiplication", Multiplication, RunMultiplication, false},
    {"FlipHorizontal", FlipHorizontal, RunFlipHorizontal, false},
    {"FlipVertical", FlipVertical, RunFlipVertical, false},
    {"Rotate", Rotate, RunRotate, false},
    {"Stretch", Stretch, RunStretch, false},
};

// Follows the array's size, so a new row needs no edit here; the table has no end marker.
const size_t kKernelCount = sizeof kKernels / sizeof kKernels[0];

const KernelInfo* FindKernel(const char* name) {
    for (const KernelInfo& k : kKernels) {
        // strcmp requires a non-null, terminated name.
        if (std::strcmp(k.name, name) == 0) return &k;
    }
    return nullptr;
}

const KernelInfo* FindKernel(KernelProc exported) {
    for (const KernelInfo& k : kKernels) {
        // Compares function addresses; the kernel is not called.
        if (k.exported == exported) return &k;
    }
    return nullptr;
}

}  // namespace zova
