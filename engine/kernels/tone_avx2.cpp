// BW on AVX2, 256 bits at a time. Built with -mavx2.
#include "tone_vector.h"

namespace zova {
namespace avx2 {

void BwBgra(uint32_t* dest, const uint32_t* source, uint32_t words) {
    BwBgraLine<V256>(dest, source, words);
}
void BwYuv(uint32_t* dest, const uint32_t* source, uint32_t words) {
    BwYuvLine<V256>(dest, source, words);
}

}  // namespace avx2
}  // namespace zova
