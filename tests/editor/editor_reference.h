// The frames the frei0r plug-ins must give, written from the rules alone:
// bytes 0..2 of every pixel, the odd last one of a line included, by the
// byte formula of the lane arithmetic (Maximum: of its plain arithmetic),
// and byte 3, alpha, by
//   (wA x alphaA + wB x alphaB + wC x 255) >> 14
// on signed numbers with an arithmetic shift (floor), wC only for the
// fades through a colour. Frames are RGBA words, one weight set for every
// line (a frei0r frame is progressive).
#pragma once

#include <cstdint>
#include <vector>

#include "crossfade_reference.h"

namespace zova_test {

struct EditorWeights {
    int32_t a, b, c;
};

inline int EditorAlpha(zova::Crossfade kind, const EditorWeights& w, int alphaA, int alphaB) {
    const int64_t c = kind == zova::Crossfade::Colour ? w.c : 0;
    const int64_t sum = int64_t(w.a) * alphaA + int64_t(w.b) * alphaB + c * 255;
    const int64_t floor = sum >= 0 ? sum / 16384 : -((-sum + 16383) / 16384);
    return floor < 0 ? 0 : floor > 255 ? 255 : int(floor);
}

// `colour` is the colour word mixed in (RGBA order), for Crossfade::Colour.
inline std::vector<uint8_t> ReferenceEditorMix(zova::Crossfade kind, const EditorWeights& w,
                                               uint32_t colour, const std::vector<uint8_t>& a,
                                               const std::vector<uint8_t>& b) {
    std::vector<uint8_t> out(a.size());
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
            const int c = Byte(colour, k);
            out[i + k] = uint8_t(kind == zova::Crossfade::Maximum
                                     ? PlainByte(kind, a[i + k], b[i + k], c, w.a, w.b, w.c)
                                     : MmxByte(kind, a[i + k], b[i + k], c, w.a, w.b, w.c));
        }
        out[i + 3] = uint8_t(EditorAlpha(kind, w, a[i + 3], b[i + 3]));
    }
    return out;
}

}  // namespace zova_test
