// The Edge line on AVX2, 256 bits at a time. Built with -mavx2.
#include "vector.h"

namespace zova {
namespace avx2 {

void EdgeLine(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
    EdgeVectorLine<V256, PairedMeasures<V256>>(dest, c, u, words);
}

}  // namespace avx2
}  // namespace zova
