/*
 * Runs the shared template on V128; words after the last whole step stay unwritten.
 */
#include "alpha_vector.h"

namespace zova_mlt {
namespace sse2 {

void AlphaWords(uint32_t* alpha, const uint32_t* a, const uint32_t* b, size_t words,
                const AlphaWeights& w) {
    AlphaWordsOf<zova::V128>(alpha, a, b, words, w);
}

}  // namespace sse2
}  // namespace zova_mlt
