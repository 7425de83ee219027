// Per-byte reference of the crossfade kernels, written straight from their
// formulas, one byte at a time, for both arithmetics.
#pragma once

#include <cstdint>
#include <vector>

#include "crossfade/family.h"
#include "zova32.h"

namespace zova_test {

inline uint8_t Byte(uint32_t word, int k) { return uint8_t(word >> (8 * k)); }

// x >> 14 of the 32-bit value x, as the plain path computes it.
inline int32_t Wrap32(int64_t x) { return int32_t(uint32_t(uint64_t(x))); }

// Weights have 14 fraction bits, so 16384 is one. The result is not clamped: under Colour, 200 and
// 200 at full weight with no colour weight give 400, which the caller stores as 144.
inline int32_t PlainByte(zova::Crossfade kind, int a, int b, int c, int32_t wA, int32_t wB,
                         int32_t wC) {
    using zova::Crossfade;
    switch (kind) {
        // Only wB counts here: a = 100, b = 200 and wB = 8192 give 100 + 50 = 150.
        case Crossfade::Zerivodur: return a + (Wrap32(int64_t(b - a) * wB) >> 14);
        case Crossfade::Colour:
            return Wrap32(int64_t(wA) * a + int64_t(wB) * b + int64_t(wC) * c) >> 14;
        case Crossfade::Difference: {
            int32_t d = Wrap32(int64_t(wA) * a - int64_t(wB) * b);
            // The sign goes before the shift, because shifting -1 first would give -1 and so a
            // difference of 1 instead of 0.
            return Wrap32(d < 0 ? -int64_t(d) : d) >> 14;
        }
        case Crossfade::Maximum: {
            // The products wrap before they are compared, so one that reaches 2^31 counts as
            // negative and can lose.
            const int32_t pa = Wrap32(int64_t(wA) * a), pb = Wrap32(int64_t(wB) * b);
            return (pa > pb ? pa : pb) >> 14;
        }
    }
    return 0;
}

// floor(4x * w16 / 65536) with w16 the low 16 bits of w as a signed number.
inline int Term(int x, int32_t w) {
    const int64_t product = int64_t(4 * x) * int16_t(uint16_t(uint32_t(w)));
    // Division truncates toward zero, so negative products are rounded down by hand: x = 1 and w =
    // -1 give -4 / 65536, which must be -1.
    return int(product >= 0 ? product / 65536 : -((-product + 65535) / 65536));
}

inline int Saturate(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
inline int Wrap16(int v) { return int16_t(uint16_t(v)); }

inline int MmxByte(zova::Crossfade kind, int a, int b, int c, int32_t wA, int32_t wB,
                   int32_t wC) {
    using zova::Crossfade;
    // Each term is floored by itself, so 3 and 3 at weight 8192 give 1 + 1 = 2, where the plain
    // Colour sum gives 3.
    const int ta = Term(a, wA), tb = Term(b, wB);
    switch (kind) {
        case Crossfade::Zerivodur: return Saturate(Wrap16(ta + tb));
        case Crossfade::Colour: return Saturate(Wrap16(ta + tb + Term(c, wC)));
        case Crossfade::Difference: {
            // Both terms are clamped before the subtraction: 300 and 100 differ by 155, not 200.
            const int d = Saturate(ta) - Saturate(tb);
            return d < 0 ? -d : d;
        }
        case Crossfade::Maximum: break;
    }
    return 0;
}

// The whole frame as the kernel must leave it: lines [firstRow, rowEnd) of
// `a` mixed with `b`, everything else as it was.
inline std::vector<uint8_t> ReferenceCrossfade(zova::Crossfade kind, zova::Arithmetic arithmetic,
                                               const RenderJob& job, uint32_t firstRow,
                                               uint32_t rowEnd, std::vector<uint8_t> a,
                                               const std::vector<uint8_t>& b) {
    // Maximum has no MMX form, so it takes the plain path under either arithmetic and MmxByte is
    // not called for it.
    const bool mmx = arithmetic == zova::Arithmetic::Lanes && kind != zova::Crossfade::Maximum;
    const bool keepsByte3 = kind == zova::Crossfade::Maximum ||
                            (kind == zova::Crossfade::Difference && !mmx);
    const uint32_t words = job.format == ZOVA_FORMAT_YU10 ? job.width / 2 : job.width;
    for (uint32_t y = firstRow; y < rowEnd && y < job.height; ++y) {
        const int p = y & 1;
        // The MMX path takes colour[0] on every line, while the weights follow the line's parity
        // on both paths.
        const uint32_t colour = job.colour[mmx ? 0 : p];
        // MMX works on whole pairs of words: of 5 words it changes 4 and leaves the last as it
        // was.
        const uint32_t processed = mmx ? words / 2 * 2 : words;
        for (uint32_t x = 0; x < processed; ++x) {
            for (int k = 0; k < (keepsByte3 ? 3 : 4); ++k) {
                const size_t i = (size_t(y) * words + x) * 4 + k;
                const int c = Byte(colour, k);
                const int r = mmx ? MmxByte(kind, a[i], b[i], c, job.weightA[p], job.weightB[p],
                                            job.weightColour[p])
                                  : PlainByte(kind, a[i], b[i], c, job.weightA[p],
                                              job.weightB[p], job.weightColour[p]);
                a[i] = uint8_t(r);
            }
        }
    }
    return a;
}

}  // namespace zova_test
