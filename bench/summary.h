// The closing summary: for each case, its direct call on the best
// instructions as a share of its baseline, beside the share it aims at.
#pragma once

#include <vector>

#include "shape_bench.h"

namespace bench {

// `figures` from the table of `shape`; those on the best instructions.
void PrintSummary(const FrameShape& shape, const std::vector<CaseFigure>& figures);

}  // namespace bench
