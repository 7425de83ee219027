// The Stop lines on AVX2, 256 bits at a time. Built with -mavx2.
#include "stop_vector.h"

namespace zova {
namespace avx2 {

void Copy(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride) {
    CopyLine<V256>(out, centre, words, stride);
}
void Average(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride) {
    AverageLine<V256>(out, centre, words, stride);
}
void Blend(uint32_t* out, const uint32_t* centre, uint32_t words, uint32_t stride) {
    BlendLine<V256>(out, centre, words, stride);
}

}  // namespace avx2
}  // namespace zova
