// The flip lines on AVX2, 256 bits at a time. Built with -mavx2.
#include "vector.h"

namespace zova {
namespace avx2 {

void Copy(uint32_t* dest, const uint32_t* source, uint32_t words) {
    CopyLineOf<V256>(dest, source, words);
}
void Mirror(uint32_t* dest, const uint32_t* source, uint32_t words) {
    MirrorLineOf<V256>(dest, source, words);
}
void MirrorLuma(uint32_t* dest, const uint32_t* source, uint32_t words) {
    MirrorLumaLineOf<V256>(dest, source, words);
}

}  // namespace avx2
}  // namespace zova
