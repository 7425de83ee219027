// The Edge line on AVX-512 (F, BW, VL), 512 bits at a time on the walk
// aligned to dest, any number of words. Built with
// -mavx512f -mavx512bw -mavx512vl; in 32-bit code only zmm0-zmm7 exist.
#include "vector.h"

namespace zova {
namespace avx512 {

void EdgeLine(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
    AlignedEdge512::Line(dest, c, u, words);
}

}  // namespace avx512
}  // namespace zova
