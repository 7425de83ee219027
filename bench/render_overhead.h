// What a Render call costs beyond its kernel's work: the band renderer run
// with a kernel that returns at once, so all that is left is starting,
// waiting for and closing the workers.
#pragma once

#include <vector>

#include "table.h"

namespace bench {

// Prints the best and the median microseconds per call for every worker
// count among `modes`, over `calls` calls each.
void BenchRenderOverhead(const std::vector<CallMode>& modes, int calls);

}  // namespace bench
