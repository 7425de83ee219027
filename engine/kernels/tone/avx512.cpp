// The tone lines on AVX-512 (F, BW, VL), 512 bits at a time, BW's BGRA line
// on 256 (vector.h says why). Built with -mavx512f -mavx512bw -mavx512vl;
// in 32-bit code only zmm0-zmm7 exist.
#include "vector.h"

namespace zova {
namespace avx512 {
ZOVA_TONE_FORMS(V512, BwBgraShuffleLine, V256)
}  // namespace avx512
}  // namespace zova
