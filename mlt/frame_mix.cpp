/*
 * Turns a transition's index, progress and parameters into one FrameMix and applies it to the
 * words, lines or alpha bytes of two frames. FrameMixOf comes first and settles weights and
 * colour; the mixing functions only read its result, build a fresh RenderJob from it through JobOf
 * on each call and leave the arithmetic to the zova_editor functions. BandOf cuts a run into
 * ranges that do not overlap, for separate calls.
 */
#include "frame_mix.h"

#include <cmath>
#include <cstring>

#include "parameters.h"

namespace zova_mlt {

namespace {

// A one-line frame of the mix's weights and colour in both fields, for the
// frei0r functions.
RenderJob JobOf(const FrameMix& mix, uint32_t width, uint32_t height) {
    RenderJob job;
    // The job's image pointers stay null: the callers pass the pixels as separate arguments.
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

// The luma weights of red and blue of a colour space (green's is the rest).
struct LumaWeights {
    double red, blue;
};
LumaWeights LumaWeightsOf(int colourspace) {
    switch (colourspace) {
        case 709: return {0.2126, 0.0722};
        case 240: return {0.212, 0.087};
        case 2020: return {0.2627, 0.0593};
    }
    // Any other colour space, an unset 0 included, gets these weights.
    return {0.299, 0.114};
}

// v (a Y' in 0..1, or a Cb, Cr in -0.5..0.5 around `centre`) as a byte of
// `scale` steps over its range.
uint32_t CodeByte(double v, double scale, double centre) {
    // Rounds to the nearest step. The limit is needed: a full-range Cb of 0.5 gives 128 + 127.5 +
    // 0.5 = 256, one past a byte.
    const double x = std::floor(centre + scale * v + 0.5);
    return x < 0.0 ? 0u : x > 255.0 ? 255u : uint32_t(x);
}

}  // namespace

bool MixesYuv422(int32_t index, int width) {
    const bool linear = index >= zerivodur::kZerivodur && index <= zerivodur::kColour;
    // A 4:2:2 word holds two pixels, so an odd width would leave half a word at each line's end.
    return linear && width > 0 && width % 2 == 0;
}

uint32_t YuvWordOf(uint32_t bgra, const YuvCoding& coding) {
    const LumaWeights k = LumaWeightsOf(coding.colourspace);
    const double r = double(bgra >> 16 & 0xFF) / 255.0, g = double(bgra >> 8 & 0xFF) / 255.0,
                 b = double(bgra & 0xFF) / 255.0;
    const double y = k.red * r + (1.0 - k.red - k.blue) * g + k.blue * b;
    // The divisors bring both differences to -0.5..0.5: pure blue has y = k.blue, so cb is exactly
    // a half.
    const double cb = (b - y) / (2.0 * (1.0 - k.blue)), cr = (r - y) / (2.0 * (1.0 - k.red));
    const double lumaScale = coding.fullRange ? 255.0 : 219.0;
    const double chromaScale = coding.fullRange ? 255.0 : 224.0;
    const uint32_t luma = CodeByte(y, lumaScale, coding.fullRange ? 0.0 : 16.0);
    const uint32_t u = CodeByte(cb, chromaScale, 128.0), v = CodeByte(cr, chromaScale, 128.0);
    // One luma serves both pixels of the word. Limited-range white has luma 235 and chroma 128,
    // giving 0x80EB80EB; the alpha of bgra is dropped.
    return luma | u << 8 | luma << 16 | v << 24;
}

FrameMix FrameMixOf(int32_t index, double progress, const zerivodur::FrameParameters& parameters,
                    Layout layout, const YuvCoding& coding) {
    if (index < zerivodur::kZerivodur || index > zerivodur::kMaximum) index = zerivodur::kZerivodur;
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    // The colour in bytes blue, green, red, alpha, converted below.
    job.format = 0;
    zerivodur::SetTransitionWeights(index, zerivodur::ProgressivePositions(progress), parameters,
                                    &job);
    // Field 0 stands for the whole frame; JobOf later copies it back into both fields.
    FrameMix mix = {zova_editor::CrossfadeOf(index), job.weightA[0], job.weightB[0],
                    job.weightColour[0], job.colour[0]};
    if (layout == Layout::Yuv422) {
        mix.colour = YuvWordOf(mix.colour, coding);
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
    // kRun is even, so each further run starts on the same side of a pair as `first`. An empty
    // range mixes nothing.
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
    // Each byte is written only after its own inputs are read, which lets out be a or b itself,
    // but not a plane overlapping them at an offset.
    for (size_t i = first; i < end; ++i) {
        out[i] = uint8_t(zova_editor::MixedAlpha(w, a ? a[i] : 255u, b ? b[i] : 255u));
    }
}

Band BandOf(size_t count, int band, int bands) {
    if (bands < 1) bands = 1;
    if (band < 0 || band >= bands) return {count, count};
    const size_t pairs = (count + 1) / 2;
    // A band's end is computed just as the next one's start, so no pair is lost or mixed twice.
    // For 7 items in 2 bands there are 4 pairs: [0, 4), then [4, 8) cut to [4, 7). With more bands
    // than pairs, some come out empty.
    const size_t firstPair = pairs * size_t(band) / size_t(bands);
    const size_t endPair = pairs * size_t(band + 1) / size_t(bands);
    const size_t first = firstPair * 2;
    const size_t end = endPair * 2 < count ? endPair * 2 : count;
    return {first < count ? first : count, end};
}

}  // namespace zova_mlt
