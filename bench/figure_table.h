// The figures of one frame shape as a table a plotting program reads: one
// tab-separated line per case and path, the direct call's speed beside its
// baseline's fastest stream (scripts/kernel-chart.py draws it).
#pragma once

#include <vector>

#include "shape_bench.h"

namespace bench {

// Writes `figures` of `shape` to `path` (replacing it); false, with a message
// on stderr, when the file cannot be written.
bool WriteFigureTable(const char* path, const FrameShape& shape,
                      const std::vector<CaseFigure>& figures);

}  // namespace bench
