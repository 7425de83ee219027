/*
 * Applies AlphaOf to one word at a time, so it needs no whole steps.
 */
#include "alpha_lines.h"

namespace zova_mlt {
namespace scalar {

void AlphaWords(uint32_t* alpha, const uint32_t* a, const uint32_t* b, size_t words,
                const AlphaWeights& w) {
    for (size_t x = 0; x < words; ++x) alpha[x] = AlphaOf(w, a[x] >> 24, b[x] >> 24) << 24;
}

}  // namespace scalar
}  // namespace zova_mlt
