// The tone lines on SSE2, 128 bits at a time. Built with -msse2.
//
// SSE2 has no gather: the Duotones compute four indices at once and load
// the four table entries one by one.
#include "vector.h"

namespace zova {
namespace {

// table[index] of each 32-bit lane. Every index is below 2041, so it lies in
// the low 16 bits of its lane, where pextrw takes it.
struct ScalarLoads {
    static inline __attribute__((always_inline)) __m128i Entries(const uint32_t* table,
                                                                 __m128i index) {
        return _mm_setr_epi32(int32_t(table[_mm_extract_epi16(index, 0)]),
                              int32_t(table[_mm_extract_epi16(index, 2)]),
                              int32_t(table[_mm_extract_epi16(index, 4)]),
                              int32_t(table[_mm_extract_epi16(index, 6)]));
    }
};

}  // namespace

namespace sse2 {

void BwBgra(uint32_t* dest, const uint32_t* source, uint32_t words) {
    BwBgraLine<V128>(dest, source, words);
}
void BwYuv(uint32_t* dest, const uint32_t* source, uint32_t words) {
    BwYuvLine<V128>(dest, source, words);
}
void DuotoneBgra(uint32_t* dest, uint32_t words, const uint32_t* table) {
    DuotoneBgraLine<V128, ScalarLoads>(dest, words, table);
}
void DuotoneYuv(uint32_t* dest, uint32_t words, const uint32_t* table) {
    DuotoneYuvLine<V128, ScalarLoads>(dest, words, table);
}
void Duotone2Bgra(uint32_t* dest, uint32_t words, const uint32_t* table, const ToneWeights& w) {
    Duotone2BgraLine<V128, ScalarLoads>(dest, words, table, w);
}
void Duotone2Yuv(uint32_t* dest, uint32_t words, const uint32_t* table, const ToneWeights& w) {
    Duotone2YuvLine<V128, ScalarLoads>(dest, words, table, w);
}

}  // namespace sse2
}  // namespace zova
