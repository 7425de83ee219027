// The scalar forms of the tone lines (lines.h): the whole lines on
// processors without SIMD forms and of Duotone2 with weights beyond 16
// signed bits, and the tails of the SIMD forms.
#include "frame.h"
#include "lines.h"

namespace zova {

namespace {

constexpr uint32_t kAlpha = 0xFF000000u;

inline uint32_t Luma(uint32_t word) {
    return 299 * ByteOf(word, 2) + 587 * ByteOf(word, 1) + 114 * ByteOf(word, 0);
}

// (A * own + B * table) >> 14, its low 8 bits; the 32-bit products and
// their sum wrap, as the kernel's arithmetic is defined on 32-bit words.
inline uint32_t Mix(uint32_t own, uint32_t table, const ToneWeights& w) {
    const int32_t sum = int32_t(uint32_t(w.own) * own + uint32_t(w.table) * table);
    return uint32_t(sum >> 14) & 0xFFu;
}

// The Duotone value of a YU10 word from the entries of its two lumas.
inline uint32_t DuotoneYuvWord(uint32_t word, const uint32_t* table) {
    const uint32_t e0 = table[ByteOf(word, 1)], e1 = table[ByteOf(word, 3)];
    return ((ByteOf(e0, 0) + ByteOf(e1, 0)) >> 1) | (e0 & 0x0000FF00u) |
           (((ByteOf(e0, 2) + ByteOf(e1, 2)) >> 1) << 16) | (e1 & 0xFF000000u);
}

}  // namespace

namespace scalar {

void BwBgra(uint32_t* dest, const uint32_t* source, uint32_t words) {
    for (uint32_t x = 0; x < words; ++x) {
        const uint32_t grey = Luma(source[x]) / 1000;
        dest[x] = (dest[x] & kAlpha) | grey * 0x010101u;
    }
}

void BwYuv(uint32_t* dest, const uint32_t* source, uint32_t words) {
    for (uint32_t x = 0; x < words; ++x) dest[x] = (source[x] & 0xFF00FF00u) | 0x00800080u;
}

void DuotoneBgra(uint32_t* dest, uint32_t words, const uint32_t* table) {
    for (uint32_t x = 0; x < words; ++x) dest[x] = table[Luma(dest[x]) / 125];
}

void DuotoneYuv(uint32_t* dest, uint32_t words, const uint32_t* table) {
    for (uint32_t x = 0; x < words; ++x) dest[x] = DuotoneYuvWord(dest[x], table);
}

void Duotone2Bgra(uint32_t* dest, uint32_t words, const uint32_t* table, const ToneWeights& w) {
    for (uint32_t x = 0; x < words; ++x) {
        const uint32_t own = dest[x], e = table[Luma(own) / 125];
        uint32_t out = own & kAlpha;
        for (int k = 0; k < 3; ++k) out |= Mix(ByteOf(own, k), ByteOf(e, k), w) << (8 * k);
        dest[x] = out;
    }
}

void Duotone2Yuv(uint32_t* dest, uint32_t words, const uint32_t* table, const ToneWeights& w) {
    for (uint32_t x = 0; x < words; ++x) {
        const uint32_t own = dest[x], e = DuotoneYuvWord(own, table);
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) out |= Mix(ByteOf(own, k), ByteOf(e, k), w) << (8 * k);
        dest[x] = out;
    }
}

}  // namespace scalar
}  // namespace zova
