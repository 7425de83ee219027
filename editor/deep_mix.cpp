#include "deep_mix.h"

#include "deep_lines.h"
#include "isa.h"
#include "mix.h"

namespace zova_editor {

namespace {

// The form for this processor, chosen once: the widest it runs, but for
// float lines AVX2 where AVX-512 is there too. On the AMD EPYC processors
// these were measured on (zova_ofx_bench, 1920x1080 RGBA, rows on 16-byte
// boundaries as a host may give them), the AVX-512 float lines took 2.2-2.5
// ms a frame against AVX2's 2.0-2.1 (each 64-byte access of a row off a
// 64-byte boundary meets two cache lines), while the 16-bit ones gained
// (1.0 ms against 1.05-1.2).
using FloatLine = void (*)(const DeepWeights&, const float*, const float*, float*, uint32_t, uint32_t);
using ShortLine = void (*)(const DeepWeights&, const uint16_t*, const uint16_t*, uint16_t*, uint32_t,
                           uint32_t);
FloatLine BestFloatLine() {
    const zova::Isa best = zova::BestIsa();
    return best >= zova::Isa::Avx2 ? avx2::MixFloatLine
           : best >= zova::Isa::Sse2 ? sse2::MixFloatLine
                                     : scalar::MixFloatLine;
}
ShortLine BestShortLine() {
    const zova::Isa best = zova::BestIsa();
    return best >= zova::Isa::Avx512 ? avx512::MixShortLine
           : best >= zova::Isa::Avx2 ? avx2::MixShortLine
           : best >= zova::Isa::Sse2 ? sse2::MixShortLine
                                     : scalar::MixShortLine;
}

DeepMix MixOf(zova::Crossfade kind) {
    switch (kind) {
        case zova::Crossfade::Difference: return DeepMix::Difference;
        case zova::Crossfade::Maximum: return DeepMix::Maximum;
        default: return DeepMix::Sum;
    }
}

}  // namespace

DeepWeights DeepWeightsOf(const RenderJob& frame, zova::Crossfade kind, uint32_t line, float unit) {
    const AlphaWeights w = AlphaWeightsOf(frame, kind, line);
    const uint32_t colour = frame.colour[line & 1];
    DeepWeights d;
    d.mix = MixOf(kind);
    d.a = float(w.a) / float(ZOVA_UNITY);
    d.b = float(w.b) / float(ZOVA_UNITY);
    d.c = float(w.c) / float(ZOVA_UNITY);
    for (int k = 0; k < 3; ++k) d.colour[k] = float(colour >> (8 * k) & 0xFFu) / 255.0f * unit;
    d.colour[3] = unit;
    return d;
}

void MixFloatLine(const DeepWeights& w, const float* a, const float* b, float* out,
                  uint32_t pixels, uint32_t channels) {
    static const FloatLine line = BestFloatLine();
    line(w, a, b, out, pixels, channels);
}

void MixShortLine(const DeepWeights& w, const uint16_t* a, const uint16_t* b, uint16_t* out,
                  uint32_t pixels, uint32_t channels) {
    static const ShortLine line = BestShortLine();
    line(w, a, b, out, pixels, channels);
}

}  // namespace zova_editor
