// Per-byte reference of the tone kernels BW, Duotone and Duotone2, written
// straight from their definitions, one byte at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "zova32.h"

namespace zova_test {

enum class Tone { BW, Duotone, Duotone2 };

inline const char* ToneName(Tone tone) {
    switch (tone) {
        case Tone::BW: return "BW";
        case Tone::Duotone: return "Duotone";
        case Tone::Duotone2: return "Duotone2";
    }
    return "?";
}

// A frame (or table) as bytes.
using Bytes = std::vector<uint8_t>;

inline uint32_t WordAt(const Bytes& bytes, size_t word) {
    return uint32_t(bytes[4 * word]) | uint32_t(bytes[4 * word + 1]) << 8 |
           uint32_t(bytes[4 * word + 2]) << 16 | uint32_t(bytes[4 * word + 3]) << 24;
}
inline int ByteAt(uint32_t word, int k) { return int((word >> (8 * k)) & 0xFF); }

// The weighted sum of red, green and blue of a BGRA pixel.
inline int WeightedRgb(const uint8_t* pixel) {
    return 299 * pixel[2] + 587 * pixel[1] + 114 * pixel[0];
}

// (A * own + B * table) >> 14 with the products and the sum on 32-bit
// words (wrapping), the shift arithmetic; the low 8 bits.
inline uint8_t MixByte(int own, int table, int32_t a, int32_t b) {
    const int64_t sum = int64_t(a) * own + int64_t(b) * table;
    const int32_t wrapped = int32_t(uint32_t(uint64_t(sum)));
    const int32_t shifted =
        wrapped >= 0 ? wrapped / 16384 : -int32_t((-int64_t(wrapped) + 16383) / 16384);
    return uint8_t(shifted & 0xFF);
}

struct ToneInputs {
    const RenderJob* job;
    Bytes source;    // source[0], for BW
    Bytes table[2];  // per-field tables, empty: null
};

// The Duotone value of the pixel bytes p (one word) from table t.
inline void DuotoneBytes(bool yuv, const uint8_t* p, const Bytes& t, uint8_t out[4]) {
    if (!yuv) {
        const uint32_t e = WordAt(t, size_t(WeightedRgb(p) / 125));
        for (int k = 0; k < 4; ++k) out[k] = uint8_t(ByteAt(e, k));
        return;
    }
    const uint32_t e0 = WordAt(t, p[1]), e1 = WordAt(t, p[3]);
    out[0] = uint8_t((ByteAt(e0, 0) + ByteAt(e1, 0)) / 2);
    out[1] = uint8_t(ByteAt(e0, 1));
    out[2] = uint8_t((ByteAt(e0, 2) + ByteAt(e1, 2)) / 2);
    out[3] = uint8_t(ByteAt(e1, 3));
}

// dest as the kernel must leave it: the lines firstRow <= y < rowEnd that
// lie in the frame changed, everything else as it was. A line whose field
// has no table is left as it was.
inline Bytes ReferenceTone(Tone tone, const ToneInputs& in, uint32_t firstRow, uint32_t rowEnd,
                           Bytes dest) {
    const RenderJob& job = *in.job;
    const bool yuv = job.format == ZOVA_FORMAT_YU10;
    const uint32_t words = yuv ? job.width / 2 : job.width;
    for (uint32_t y = firstRow; y < rowEnd && y < job.height; ++y) {
        const int p = y & 1;
        const Bytes& table = in.table[p];
        if (tone != Tone::BW && table.empty()) continue;
        for (uint32_t x = 0; x < words; ++x) {
            uint8_t* d = &dest[(size_t(y) * words + x) * 4];
            if (tone == Tone::BW) {
                const uint8_t* s = &in.source[(size_t(y) * words + x) * 4];
                if (yuv) {
                    d[0] = d[2] = 128;
                    d[1] = s[1];
                    d[3] = s[3];
                } else {
                    d[0] = d[1] = d[2] = uint8_t(WeightedRgb(s) / 1000);
                }
                continue;
            }
            uint8_t e[4];
            DuotoneBytes(yuv, d, table, e);
            const int mixed = yuv ? 4 : 3;
            for (int k = 0; k < (tone == Tone::Duotone ? 4 : mixed); ++k) {
                d[k] = tone == Tone::Duotone ? e[k]
                                             : MixByte(d[k], e[k], job.weightA[p], job.weightB[p]);
            }
        }
    }
    return dest;
}

}  // namespace zova_test
