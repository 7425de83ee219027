// The per-line operations of the tone kernels BW, Duotone and Duotone2.
//
// Brightness of a BGRA word (bytes blue, green, red, alpha):
//   grey  = (299 r + 587 g + 114 b) / 1000      0..255
//   index = (299 r + 587 g + 114 b) / 125       0..2040, a BGRA table's entry
// A YU10 word is (C0, Y0, C2, Y1): a YU10 table is indexed by a luma byte,
// 0..255. So no index can pass the 2041 or 256 entries a table holds.
//
//   BW, BGRA        dest bytes 0..2 = grey of the source word; byte 3 kept
//   BW, YU10        dest = (128, Y0, 128, Y1) of the source word
//   Duotone, BGRA   dest = T[index]
//   Duotone, YU10   e0 = T[Y0], e1 = T[Y1]:
//                   dest = ((e0.0 + e1.0) >> 1, e0.1, (e0.2 + e1.2) >> 1, e1.3)
//   Duotone2        each mixed byte = (A * own + B * table) >> 14 (arithmetic,
//                   on 32-bit integers whose products and sums wrap), its low
//                   8 bits; the table side is the byte Duotone would store.
//                   BGRA mixes bytes 0..2 and keeps byte 3, YU10 all four.
//
// Every line has SIMD forms (whole steps of kWordsPerStep words): the
// index arithmetic and the mixes in vectors, the table entries loaded one
// by one (vector.h says why). Those of Duotone2 give the scalar
// bytes for weights that fit in 16 signed bits (-32768..32767, 0..16384
// among them) only; lines with other weights take the scalar form.
#pragma once

#include <cstdint>

#include "kernel_path.h"

namespace zova {

// BW: one line of source into dest.
using BwLine = void (*)(uint32_t* dest, const uint32_t* source, uint32_t words);

// The mix of Duotone2 for a line's field.
struct ToneWeights {
    int32_t own;    // weightA
    int32_t table;  // weightB
};

// Duotone and Duotone2: one line of dest, in place, from the field's table.
using DuotoneLine = void (*)(uint32_t* dest, uint32_t words, const uint32_t* table);
using Duotone2Line = void (*)(uint32_t* dest, uint32_t words, const uint32_t* table,
                              const ToneWeights& w);

#define ZOVA_TONE_LINES                                                            \
    void BwBgra(uint32_t* dest, const uint32_t* source, uint32_t words);           \
    void BwYuv(uint32_t* dest, const uint32_t* source, uint32_t words);            \
    void DuotoneBgra(uint32_t* dest, uint32_t words, const uint32_t* table);       \
    void DuotoneYuv(uint32_t* dest, uint32_t words, const uint32_t* table);        \
    void Duotone2Bgra(uint32_t* dest, uint32_t words, const uint32_t* table,       \
                      const ToneWeights& w);                                       \
    void Duotone2Yuv(uint32_t* dest, uint32_t words, const uint32_t* table,        \
                     const ToneWeights& w)

namespace scalar {
ZOVA_TONE_LINES;
}  // namespace scalar

namespace sse2 {
ZOVA_TONE_LINES;
}  // namespace sse2

namespace avx2 {
ZOVA_TONE_LINES;
}  // namespace avx2

namespace avx512 {
ZOVA_TONE_LINES;
}  // namespace avx512

#undef ZOVA_TONE_LINES

}  // namespace zova
