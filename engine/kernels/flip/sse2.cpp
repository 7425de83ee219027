// The flip lines on SSE2, 128 bits at a time. Built with -msse2.
#include "vector.h"

namespace zova {
namespace sse2 {

void Copy(uint32_t* dest, const uint32_t* source, uint32_t words) {
    CopyLineOf<V128>(dest, source, words);
}
void Mirror(uint32_t* dest, const uint32_t* source, uint32_t words) {
    MirrorLineOf<V128>(dest, source, words);
}
void MirrorLuma(uint32_t* dest, const uint32_t* source, uint32_t words) {
    MirrorLumaLineOf<V128>(dest, source, words);
}

}  // namespace sse2
}  // namespace zova
