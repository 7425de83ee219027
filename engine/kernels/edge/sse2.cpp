// The Edge line on SSE2, 128 bits at a time. Built with -msse2.
#include "vector.h"

namespace zova {
namespace sse2 {

void EdgeLine(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
    EdgeVectorLine<V128, WidenedMeasures<V128>>(dest, c, u, words);
}

}  // namespace sse2
}  // namespace zova
