// The tone lines on AVX2, 256 bits at a time. Built with -mavx2.
//
// The Duotones gather their eight table entries with one vpgatherdd.
#include "vector.h"

namespace zova {
namespace {

// table[index] of each 32-bit lane, every lane's mask bit set.
struct Gather {
    static inline __attribute__((always_inline)) __m256i Entries(const uint32_t* table,
                                                                 __m256i index) {
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), index, 4);
    }
};

}  // namespace

namespace avx2 {

void BwBgra(uint32_t* dest, const uint32_t* source, uint32_t words) {
    BwBgraLine<V256>(dest, source, words);
}
void BwYuv(uint32_t* dest, const uint32_t* source, uint32_t words) {
    BwYuvLine<V256>(dest, source, words);
}
void DuotoneBgra(uint32_t* dest, uint32_t words, const uint32_t* table) {
    DuotoneBgraLine<V256, Gather>(dest, words, table);
}
void DuotoneYuv(uint32_t* dest, uint32_t words, const uint32_t* table) {
    DuotoneYuvLine<V256, Gather>(dest, words, table);
}
void Duotone2Bgra(uint32_t* dest, uint32_t words, const uint32_t* table, const ToneWeights& w) {
    Duotone2BgraLine<V256, Gather>(dest, words, table, w);
}
void Duotone2Yuv(uint32_t* dest, uint32_t words, const uint32_t* table, const ToneWeights& w) {
    Duotone2YuvLine<V256, Gather>(dest, words, table, w);
}

}  // namespace avx2
}  // namespace zova
