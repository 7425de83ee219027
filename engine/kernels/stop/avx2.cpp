// The Stop lines on AVX2, 256 bits at a time. Built with -mavx2.
#include "vector.h"

namespace zova {
namespace avx2 {

ZOVA_STOP_LINE(Repeat) { RepeatLine<V256>(rebuilt, copy, centre, words, offset); }
ZOVA_STOP_LINE(Average) { AverageLine<V256>(rebuilt, copy, centre, words, offset); }
ZOVA_STOP_LINE(Blend) { BlendLine<V256>(rebuilt, copy, centre, words, offset); }

}  // namespace avx2
}  // namespace zova
