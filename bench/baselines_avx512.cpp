// The baselines' loops on AVX-512, 512 bits at a time. Built with -mavx512f
// -mavx512bw -mavx512vl.
#include "baseline_steps.h"

namespace bench {
namespace avx512 {

using zova::V512;

BENCH_BASELINE_STEPS(AverageInPlace) { return AverageInPlaceSteps<V512>(run, count); }
BENCH_BASELINE_STEPS(Copy) { return CopySteps<V512>(run, count); }
BENCH_BASELINE_STEPS(FlipInPlace) { return FlipInPlaceSteps<V512>(run, count); }
BENCH_BASELINE_STEPS(AverageInto) { return AverageIntoSteps<V512>(run, count); }
BENCH_BASELINE_STEPS(MapAndCopy) { return MapAndCopySteps<V512>(run, count); }
BENCH_BASELINE_STEPS(CopyTwice) { return CopyTwiceSteps<V512>(run, count); }

}  // namespace avx512
}  // namespace bench
