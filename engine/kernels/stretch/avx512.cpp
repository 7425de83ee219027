// The Stretch lines on AVX-512 (F, BW, VL), 512 bits at a time. Built with
// -mavx512f -mavx512bw -mavx512vl; in 32-bit code only zmm0-zmm7 exist.
#include "vector.h"

namespace zova {
namespace avx512 {
ZOVA_STRETCH_FORMS(V512, PermutedWordTaps<V512>, true)
}  // namespace avx512
}  // namespace zova
