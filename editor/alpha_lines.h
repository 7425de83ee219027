// The alpha of one run of pixels as the frei0r plug-ins mix it (MixedAlpha,
// mix.h), merged into the colour bytes the crossfade wrote; a form per
// instruction set, each giving the same bytes.
#pragma once

#include <cstdint>

#include "mix.h"

namespace zova_editor {

// Whether MixedAlpha needs no limit for these weights: each at least 0 and
// their sum at most 16384, so every sum lies in 0..255 x 16384 and each
// weight fits a signed 16-bit number. The transitions' weights always do;
// the vector forms take the scalar one for any others.
__attribute__((always_inline)) inline bool AlphaInRange(const AlphaWeights& w) {
    return w.a >= 0 && w.b >= 0 && w.c >= 0 && int64_t(w.a) + w.b + w.c <= 16384;
}

// out[i] = (bytes 0..2 of rgb[i]) | MixedAlpha of byte 3 of a[i] and b[i]
// << 24, for i < n; each pixel is read before it is written, so out may be
// any of the three.
#define ZOVA_MERGE_ALPHA(name)                                                             \
    void name(uint32_t* out, const uint32_t* rgb, const uint32_t* a, const uint32_t* b, \
              uint32_t n, const AlphaWeights& w)

namespace scalar {
ZOVA_MERGE_ALPHA(MergeAlpha);
}
namespace sse2 {
ZOVA_MERGE_ALPHA(MergeAlpha);
}
namespace avx2 {
ZOVA_MERGE_ALPHA(MergeAlpha);
}

#undef ZOVA_MERGE_ALPHA

}  // namespace zova_editor
