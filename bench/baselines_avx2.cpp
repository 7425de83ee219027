// The baselines' loops on AVX2, 256 bits at a time. Built with -mavx2.
#include "baseline_steps.h"

namespace bench {
namespace avx2 {

using zova::V256;

BENCH_BASELINE_STEPS(AverageInPlace) { return AverageInPlaceSteps<V256>(run, count); }
BENCH_BASELINE_STEPS(Copy) { return CopySteps<V256>(run, count); }
BENCH_BASELINE_STEPS(FlipInPlace) { return FlipInPlaceSteps<V256>(run, count); }
BENCH_BASELINE_STEPS(AverageInto) { return AverageIntoSteps<V256>(run, count); }
BENCH_BASELINE_STEPS(MapAndCopy) { return MapAndCopySteps<V256>(run, count); }
BENCH_BASELINE_STEPS(CopyTwice) { return CopyTwiceSteps<V256>(run, count); }

}  // namespace avx2
}  // namespace bench
