// The table of one frame shape: the baselines of the traffic kinds in use,
// then every case on every path, each in every call mode.
#pragma once

#include <vector>

#include "frame_set.h"
#include "kernel_cases.h"
#include "kernel_path.h"
#include "table.h"
#include "timing.h"

namespace bench {

struct BenchSettings {
    RepeatPolicy repeat;  // of one figure in one round
    int rounds;           // passes over the whole table; each figure keeps its best
    std::vector<CallMode> modes;
    bool everyIsa;        // also time every instruction set below the best
};

// A direct call on one path beside its baseline's fastest stream, in
// seconds; negative when not measured.
struct CaseFigure {
    const KernelCase* kernelCase;
    zova::Arithmetic arithmetic;
    zova::Isa isa;
    double seconds;
    double baseline;
};

// Prints the table of one frame shape for `cases` (all in the engine) and
// returns the direct figure of every path it timed.
std::vector<CaseFigure> BenchShape(const FrameShape& shape,
                                   const std::vector<const KernelCase*>& cases,
                                   const BenchSettings& settings);

// "plain" or "mmx".
const char* ArithmeticName(zova::Arithmetic arithmetic);

}  // namespace bench
