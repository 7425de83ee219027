// The Stretch lines on AVX2, 256 bits at a time. Built with -mavx2.
#include "vector.h"

namespace zova {
namespace avx2 {
ZOVA_STRETCH_FORMS(V256, PermutedWordTaps<V256>, true)
}  // namespace avx2
}  // namespace zova
