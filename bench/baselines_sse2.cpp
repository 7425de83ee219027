// The baselines' loops on SSE2, 128 bits at a time. Built with -msse2.
#include "baseline_steps.h"

namespace bench {
namespace sse2 {

using zova::V128;

BENCH_BASELINE_STEPS(AverageInPlace) { return AverageInPlaceSteps<V128>(run, count); }
BENCH_BASELINE_STEPS(Copy) { return CopySteps<V128>(run, count); }
BENCH_BASELINE_STEPS(FlipInPlace) { return FlipInPlaceSteps<V128>(run, count); }
BENCH_BASELINE_STEPS(AverageInto) { return AverageIntoSteps<V128>(run, count); }
BENCH_BASELINE_STEPS(MapAndCopy) { return MapAndCopySteps<V128>(run, count); }
BENCH_BASELINE_STEPS(CopyTwice) { return CopyTwiceSteps<V128>(run, count); }

}  // namespace sse2
}  // namespace bench
