// The columns every table shares (a direct call on one slice covering the
// frame, then the band renderer with 1, 2, 4 and N workers), the timing of
// one kernel in each of them, and the fixed-width rows that show it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel_path.h"
#include "timing.h"
#include "zova32.h"

namespace bench {

struct CallMode {
    uint32_t workers;  // 0: the kernel called directly on the caller's thread
    std::string title;
};

// Direct, 1, 2, 4 and `processors` workers, the last left out when it
// repeats one of the others.
std::vector<CallMode> CallModes(uint32_t processors);

// Best seconds of one call of `kernel` on `path` over the whole job in
// `mode`; negative when Render reported a failure. A direct call gets the
// one slice that Render would give a single worker, margins included.
double TimeCall(const RenderJob& job, zova::PathKernel kernel, zova::KernelPath path,
                const CallMode& mode, const RepeatPolicy& policy);

std::vector<double> TimeRow(const RenderJob& job, zova::PathKernel kernel, zova::KernelPath path,
                            const std::vector<CallMode>& modes, const RepeatPolicy& policy);

void PrintColumnTitles(const char* labelTitle, const std::vector<CallMode>& modes);

// One row: Mpixels/s per column, and when `reference` is given, each figure
// as a percentage of the reference row's figure in the same column.
void PrintRow(const std::string& label, const std::vector<double>& seconds, double pixels,
              const std::vector<double>* reference);

// Percentage of `reference` that `seconds` reaches (the ratio of speeds).
double PercentOf(double seconds, double reference);

}  // namespace bench
