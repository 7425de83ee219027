#include "mix.h"

#include <cstring>

#include "alpha_lines.h"
#include "isa.h"
#include "kernel_path.h"
#include "parameters.h"

namespace zova_mlt {

namespace {

// The words [first, end) through the engine's crossfade into `out`, as one
// line of a one-line job: whole pairs on the lane arithmetic, an odd last
// word left as a's.
void CrossfadeRun(const FrameMix& mix, const uint32_t* a, const uint32_t* b, uint32_t* out,
                  size_t first, size_t end) {
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.width = uint32_t(end - first);
    job.height = 1;
    job.dest = out + first;
    job.source[0] = const_cast<uint32_t*>(a + first);
    job.source[1] = const_cast<uint32_t*>(b + first);
    for (int f = 0; f < 2; ++f) {
        job.weightA[f] = mix.weightA;
        job.weightB[f] = mix.weightB;
        job.weightColour[f] = mix.weightColour;
        job.colour[f] = mix.colour;
    }
    const RenderSlice slice = {&job, 0, 0, 0, 1};
    zova::RunCrossfadeInto(&slice, mix.kind, {zova::Arithmetic::Lanes, zova::BestIsa()});
}

// The lane arithmetic's word for one pair of inputs: the first of a pair
// of two copies of each.
uint32_t MixedWord(const FrameMix& mix, uint32_t a, uint32_t b) {
    const uint32_t pairA[2] = {a, a}, pairB[2] = {b, b};
    uint32_t pair[2];
    CrossfadeRun(mix, pairA, pairB, pair, 0, 2);
    return pair[0];
}

// Words of RGBA a piece of MixRgbaWords handles at once: its inputs' alpha
// is mixed first, into a buffer that stays in the cache, since the
// crossfade may overwrite it when out is an input.
constexpr size_t kRgbaPiece = 2048;

AlphaWeights AlphaWeightsOf(const FrameMix& mix) {
    return {mix.weightA, mix.weightB, mix.kind == zova::Crossfade::Colour ? mix.weightColour : 0};
}

// The alpha words of a run on the widest instruction set that is exact for
// the weights, the words after its last whole step by the scalar form.
void AlphaRun(uint32_t* alpha, const uint32_t* a, const uint32_t* b, size_t words,
              const AlphaWeights& w) {
    size_t body = 0;
    if (AlphaSimdExact(w)) {
        if (zova::BestIsa() >= zova::Isa::Avx2) {
            body = words - words % avx2::kAlphaStep;
            avx2::AlphaWords(alpha, a, b, body, w);
        } else {
            body = words - words % sse2::kAlphaStep;
            sse2::AlphaWords(alpha, a, b, body, w);
        }
    }
    scalar::AlphaWords(alpha + body, a + body, b + body, words - body, w);
}

}  // namespace

FrameMix FrameMixOf(int32_t index, double progress, const zerivodur::FrameParameters& parameters,
                    Layout layout) {
    static constexpr zova::Crossfade kCrossfades[zerivodur::kMaximum + 1] = {
        zova::Crossfade::Zerivodur, zova::Crossfade::Zerivodur, zova::Crossfade::Colour,
        zova::Crossfade::Colour,    zova::Crossfade::Colour,    zova::Crossfade::Difference,
        zova::Crossfade::Maximum,
    };
    if (index < zerivodur::kZerivodur || index > zerivodur::kMaximum) index = zerivodur::kZerivodur;
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.format = layout == Layout::Yuv422 ? ZOVA_FORMAT_YU10 : 0;
    zerivodur::SetTransitionWeights(index, zerivodur::ProgressivePositions(progress), parameters,
                                    &job);
    FrameMix mix = {kCrossfades[index], job.weightA[0], job.weightB[0], job.weightColour[0],
                    job.colour[0]};
    if (layout == Layout::Yuv422) {
        // The engine's word is V, Y, U, Y; MLT's is Y, U, Y, V.
        mix.colour = mix.colour >> 8 | mix.colour << 24;
    } else {
        mix.colour = zova_frei0r::InPluginOrder(mix.colour);
    }
    return mix;
}

uint32_t MixedAlpha(const FrameMix& mix, uint32_t alphaA, uint32_t alphaB) {
    return AlphaOf(AlphaWeightsOf(mix), alphaA, alphaB);
}

void MixWords(const FrameMix& mix, const uint32_t* a, const uint32_t* b, uint32_t* out,
              size_t first, size_t end) {
    if (end <= first) return;
    const bool odd = ((end - first) & 1) != 0 && mix.kind != zova::Crossfade::Maximum;
    // Read before the run may overwrite them.
    const uint32_t lastA = a[end - 1], lastB = b[end - 1];
    CrossfadeRun(mix, a, b, out, first, end);
    if (odd) out[end - 1] = MixedWord(mix, lastA, lastB);
}

void MixRgbaWords(const FrameMix& mix, const uint32_t* a, const uint32_t* b, uint32_t* out,
                  size_t first, size_t end) {
    const AlphaWeights w = AlphaWeightsOf(mix);
    alignas(32) uint32_t alpha[kRgbaPiece];
    for (size_t at = first; at < end; at += kRgbaPiece) {
        const size_t n = end - at < kRgbaPiece ? end - at : kRgbaPiece;
        AlphaRun(alpha, a + at, b + at, n, w);
        MixWords(mix, a, b, out, at, at + n);
        for (size_t i = 0; i < n; ++i) out[at + i] = (out[at + i] & 0x00FFFFFFu) | alpha[i];
    }
}

void MixAlphaPlane(const FrameMix& mix, const uint8_t* a, const uint8_t* b, uint8_t* out,
                   size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
        out[i] = uint8_t(MixedAlpha(mix, a ? a[i] : 255u, b ? b[i] : 255u));
    }
}

Band BandOf(size_t count, int band, int bands) {
    if (bands < 1) bands = 1;
    if (band < 0 || band >= bands) return {count, count};
    const size_t pairs = (count + 1) / 2;
    const size_t firstPair = pairs * size_t(band) / size_t(bands);
    const size_t endPair = pairs * size_t(band + 1) / size_t(bands);
    const size_t first = firstPair * 2;
    const size_t end = endPair * 2 < count ? endPair * 2 : count;
    return {first < count ? first : count, end};
}

}  // namespace zova_mlt
