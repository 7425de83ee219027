// The Stop lines on SSE2, 128 bits at a time. Built with -msse2.
#include "vector.h"

namespace zova {
namespace sse2 {

ZOVA_STOP_LINE(Repeat) { RepeatLine<V128>(rebuilt, copy, centre, words, offset); }
ZOVA_STOP_LINE(Average) { AverageLine<V128>(rebuilt, copy, centre, words, offset); }
ZOVA_STOP_LINE(Blend) { BlendLine<V128>(rebuilt, copy, centre, words, offset); }

}  // namespace sse2
}  // namespace zova
