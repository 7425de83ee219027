// The scalar forms of the Stop lines (lines.h), also the tails of the
// SIMD forms.
#include "frame.h"
#include "lines.h"

namespace zova {

namespace {

// Writes rebuild(x) into rebuilt and, where copy is given, centre into it.
template <class Rebuild>
void BothOutputs(uint32_t* rebuilt, uint32_t* copy, const uint32_t* centre, uint32_t words,
                 Rebuild rebuild) {
    if (copy == nullptr) {
        for (uint32_t x = 0; x < words; ++x) rebuilt[x] = rebuild(x);
        return;
    }
    for (uint32_t x = 0; x < words; ++x) {
        const uint32_t r = rebuild(x);
        copy[x] = centre[x];
        rebuilt[x] = r;
    }
}

// k of the blend for a measure E above 0.
inline uint32_t BlendWeight(uint32_t e) {
    return e > kBlendLimit ? 32768 : e * 32768 / kBlendLimit;
}

inline uint32_t BlendWord(uint32_t up, uint32_t centre, uint32_t down) {
    uint32_t e = 0;
    for (int j = 0; j < 3; ++j) {
        const int32_t d = int32_t(ByteOf(up, j) + ByteOf(down, j)) - 2 * int32_t(ByteOf(centre, j));
        e += uint32_t(d * d);
    }
    if (e == 0) return centre;
    const uint32_t k = BlendWeight(e), t = 65536 - 2 * k;
    uint32_t out = 0;
    for (int j = 0; j < 4; ++j) {
        out |= ((k * (ByteOf(up, j) + ByteOf(down, j)) + t * ByteOf(centre, j)) >> 16) << (8 * j);
    }
    return out;
}

}  // namespace

namespace scalar {

ZOVA_STOP_LINE(Repeat) {
    const uint32_t* from = centre + offset;
    BothOutputs(rebuilt, copy, centre, words, [&](uint32_t x) { return from[x]; });
}

// (u + d) >> 1 per byte: the common bits plus half the differing ones.
ZOVA_STOP_LINE(Average) {
    const uint32_t* up = centre - offset;
    const uint32_t* down = centre + offset;
    BothOutputs(rebuilt, copy, centre, words, [&](uint32_t x) {
        const uint32_t u = up[x], d = down[x];
        return (u & d) + (((u ^ d) >> 1) & 0x7F7F7F7Fu);
    });
}

ZOVA_STOP_LINE(Blend) {
    const uint32_t* up = centre - offset;
    const uint32_t* down = centre + offset;
    BothOutputs(rebuilt, copy, centre, words,
                [&](uint32_t x) { return BlendWord(up[x], centre[x], down[x]); });
}

}  // namespace scalar
}  // namespace zova
