// The Stop lines on SSE2, 128 bits at a time. Built with -msse2.
#include "stop_vector.h"

namespace zova {
namespace sse2 {

void Copy(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride) {
    CopyLine<V128>(out, centre, words, stride);
}
void Average(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride) {
    AverageLine<V128>(out, centre, words, stride);
}
void Blend(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride) {
    BlendLine<V128>(out, centre, words, stride);
}

}  // namespace sse2
}  // namespace zova
