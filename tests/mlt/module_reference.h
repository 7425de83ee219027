// Per-byte reference of the MLT module's mix, from its written rule: RGBA
// frames as the frei0r plug-ins mix them for editors (editor_reference.h);
// every byte of a 4:2:2 frame (all four colour) by the same byte formula of
// the lane arithmetic (Maximum: its plain arithmetic), every word alike.
#pragma once

#include <cstdint>
#include <vector>

#include "editor_reference.h"

namespace zova_test {

struct ModuleMix {
    zova::Crossfade kind;
    int32_t a, b, c;  // weightA, weightB, weightColour
    uint32_t colour;  // in the frame's byte order
};

inline std::vector<uint8_t> ModuleReference(const ModuleMix& m, bool rgba,
                                            const std::vector<uint8_t>& a,
                                            const std::vector<uint8_t>& b) {
    if (rgba) return ReferenceEditorMix(m.kind, {m.a, m.b, m.c}, m.colour, a, b);
    std::vector<uint8_t> out(a.size());
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int c = Byte(m.colour, int(i % 4));
        out[i] = uint8_t(m.kind == zova::Crossfade::Maximum
                             ? PlainByte(m.kind, a[i], b[i], c, m.a, m.b, m.c)
                             : MmxByte(m.kind, a[i], b[i], c, m.a, m.b, m.c));
    }
    return out;
}

}  // namespace zova_test
