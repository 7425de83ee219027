// The crossfade table of one frame shape: the two baselines, then every
// kernel path, each in every call mode.
#pragma once

#include <vector>

#include "frame_set.h"
#include "isa.h"
#include "table.h"
#include "timing.h"

namespace bench {

struct BenchSettings {
    RepeatPolicy repeat;  // of one figure in one round
    int rounds;           // passes over the whole table; each figure keeps its best
    std::vector<CallMode> modes;
};

// Direct-call seconds that the closing summary compares; negative when not
// measured.
struct DirectFigures {
    double average = -1.0;
    double zerivodurMmx = -1.0;
    double zerivodurPlain = -1.0;
};

// Prints the table of one frame shape. With `everySimd` each path is also
// timed on every instruction set this processor has, not only the best one.
DirectFigures BenchCrossfades(const FrameShape& shape, bool everySimd,
                              const BenchSettings& settings);

// "none", "mmx", "sse2", "avx2".
const char* SimdName(zova::Isa simd);

}  // namespace bench
