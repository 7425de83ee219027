// BW on SSE2, 128 bits at a time. Built with -msse2.
#include "tone_vector.h"

namespace zova {
namespace sse2 {

void BwBgra(uint32_t* dest, const uint32_t* source, uint32_t words) {
    BwBgraLine<V128>(dest, source, words);
}
void BwYuv(uint32_t* dest, const uint32_t* source, uint32_t words) {
    BwYuvLine<V128>(dest, source, words);
}

}  // namespace sse2
}  // namespace zova
