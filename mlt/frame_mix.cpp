#include "frame_mix.h"

#include <cstring>

#include "parameters.h"

namespace zova_mlt {

namespace {

// A one-line frame of the mix's weights and colour in both fields, for the
// frei0r functions.
RenderJob JobOf(const FrameMix& mix, uint32_t width, uint32_t height) {
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.width = width;
    job.height = height;
    for (int f = 0; f < 2; ++f) {
        job.weightA[f] = mix.weightA;
        job.weightB[f] = mix.weightB;
        job.weightColour[f] = mix.weightColour;
        job.colour[f] = mix.colour;
    }
    return job;
}

// Words of 4:2:2 a call of MixPixels takes at most: whole pairs that fit
// its count.
constexpr size_t kRun = size_t(1) << 30;

}  // namespace

FrameMix FrameMixOf(int32_t index, double progress, const zerivodur::FrameParameters& parameters,
                    Layout layout) {
    if (index < zerivodur::kZerivodur || index > zerivodur::kMaximum) index = zerivodur::kZerivodur;
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.format = layout == Layout::Yuv422 ? ZOVA_FORMAT_YU10 : 0;
    zerivodur::SetTransitionWeights(index, zerivodur::ProgressivePositions(progress), parameters,
                                    &job);
    FrameMix mix = {zova_editor::CrossfadeOf(index), job.weightA[0], job.weightB[0],
                    job.weightColour[0], job.colour[0]};
    if (layout == Layout::Yuv422) {
        // The engine's word is V, Y, U, Y; MLT's is Y, U, Y, V.
        mix.colour = mix.colour >> 8 | mix.colour << 24;
    } else {
        mix.colour = zova_editor::InPluginOrder(mix.colour);
    }
    return mix;
}

uint32_t MixedAlpha(const FrameMix& mix, uint32_t alphaA, uint32_t alphaB) {
    const RenderJob job = JobOf(mix, 1, 1);
    return zova_editor::MixedAlpha(zova_editor::AlphaWeightsOf(job, mix.kind, 0), alphaA, alphaB);
}

void MixWords(const FrameMix& mix, const uint32_t* a, const uint32_t* b, uint32_t* out,
              size_t first, size_t end) {
    const RenderJob job = JobOf(mix, 0, 1);
    for (size_t at = first; at < end; at += kRun) {
        const size_t n = end - at < kRun ? end - at : kRun;
        zova_editor::MixPixels(job, mix.kind, 0, a + at, b + at, out + at, uint32_t(n));
    }
}

void MixRgbaLines(const FrameMix& mix, uint32_t width, uint32_t height, const uint32_t* a,
                  const uint32_t* b, uint32_t* out, uint32_t firstLine, uint32_t lineEnd) {
    zova_editor::MixLines(JobOf(mix, width, height), mix.kind, a, b, out, firstLine, lineEnd);
}

void MixAlphaPlane(const FrameMix& mix, const uint8_t* a, const uint8_t* b, uint8_t* out,
                   size_t first, size_t end) {
    const RenderJob job = JobOf(mix, 1, 1);
    const zova_editor::AlphaWeights w = zova_editor::AlphaWeightsOf(job, mix.kind, 0);
    for (size_t i = first; i < end; ++i) {
        out[i] = uint8_t(zova_editor::MixedAlpha(w, a ? a[i] : 255u, b ? b[i] : 255u));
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
