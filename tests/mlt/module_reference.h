// Per-byte reference of the MLT module's mix, from its written rule: every
// byte of a 4:2:2 frame and R, G, B of an RGBA frame by the lane arithmetic
// of the crossfades (Maximum: its plain arithmetic), every word alike; the
// alpha byte of RGBA (and a 4:2:2 alpha plane) (wA alphaA + wB alphaB +
// wC 255) >> 14, wC only for the fades through a colour.
#pragma once

#include <cstdint>
#include <vector>

#include "crossfade_reference.h"

namespace zova_test {

struct ModuleMix {
    zova::Crossfade kind;
    int32_t a, b, c;  // weightA, weightB, weightColour
    uint32_t colour;  // in the frame's byte order
};

inline int ModuleColourByte(const ModuleMix& m, int a, int b, int k) {
    const int c = Byte(m.colour, k);
    return m.kind == zova::Crossfade::Maximum ? PlainByte(m.kind, a, b, c, m.a, m.b, m.c)
                                              : MmxByte(m.kind, a, b, c, m.a, m.b, m.c);
}

inline int ModuleAlphaByte(const ModuleMix& m, int a, int b) {
    const int64_t c = m.kind == zova::Crossfade::Colour ? m.c : 0;
    const int64_t alpha = (int64_t(m.a) * a + int64_t(m.b) * b + c * 255) >> 14;
    return alpha < 0 ? 0 : alpha > 255 ? 255 : int(alpha);
}

// A whole frame: `rgba` tells whether byte 3 of each word is alpha.
inline std::vector<uint8_t> ModuleReference(const ModuleMix& m, bool rgba,
                                            const std::vector<uint8_t>& a,
                                            const std::vector<uint8_t>& b) {
    std::vector<uint8_t> out(a.size());
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int k = int(i % 4);
        out[i] = uint8_t(rgba && k == 3 ? ModuleAlphaByte(m, a[i], b[i])
                                        : ModuleColourByte(m, a[i], b[i], k));
    }
    return out;
}

}  // namespace zova_test
