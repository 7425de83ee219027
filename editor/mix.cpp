#include "mix.h"

#include <cstring>

#include "alpha_lines.h"
#include "isa.h"
#include "kernel_path.h"

namespace zova_editor {

namespace {

// The crossfade of the frei0r plug-ins: the lane arithmetic, on the widest
// instruction set of this processor (Maximum takes its plain one).
zova::KernelPath PluginPath() { return {zova::Arithmetic::Lanes, zova::BestIsa()}; }

// Pixels mixed at a time: the crossfade writes a piece's colour bytes, and
// its alpha is merged in at once, while the piece is still in the cache
// (from a copy of the input that out overwrites, when out is an input).
// Even, so pieces keep the lane arithmetic's pairs.
constexpr uint32_t kPiece = 2048;
static_assert(kPiece % 2 == 0, "pieces of whole pairs");

// The crossfade of `words` pixels of line y (a, b and out point at the
// first of them) through the engine's kernel, as the one line of a job
// whose field 0 has line y's weights and colour. An odd count leaves the
// last pixel alone, as the lane arithmetic does.
void Crossfade(const RenderJob& frame, zova::Crossfade kind, uint32_t y, const uint32_t* a,
               const uint32_t* b, uint32_t* out, uint32_t words) {
    RenderJob job = frame;
    const int field = int(y & 1);
    job.width = words;
    job.height = 1;
    job.format = 0;  // one pixel a word
    job.dest = out;
    job.source[0] = const_cast<uint32_t*>(a);
    job.source[1] = const_cast<uint32_t*>(b);
    job.weightA[0] = frame.weightA[field];
    job.weightB[0] = frame.weightB[field];
    job.weightColour[0] = frame.weightColour[field];
    // The lane arithmetic takes colour[0] on both fields, the plain one
    // each field's own.
    if (kind == zova::Crossfade::Maximum) job.colour[0] = frame.colour[field];
    const RenderSlice slice = {&job, 0, 0, 0, 1};
    zova::RunCrossfadeInto(&slice, kind, PluginPath());
}

// The odd last pixel of a line, which the lane arithmetic leaves alone:
// mixed as the first of a pair of two copies of itself, so it gets what
// the arithmetic gives any pixel.
uint32_t MixedOddPixel(const RenderJob& frame, zova::Crossfade kind, uint32_t y, uint32_t a,
                       uint32_t b) {
    const uint32_t pairA[2] = {a, a}, pairB[2] = {b, b};
    uint32_t pair[2];
    Crossfade(frame, kind, y, pairA, pairB, pair, 2);
    return pair[0];
}

// MergeAlpha on the widest instruction set of this processor.
void MergeAlpha(uint32_t* out, const uint32_t* rgb, const uint32_t* a, const uint32_t* b,
                uint32_t n, const AlphaWeights& w) {
    // Wider instruction sets (AVX-512) also run the AVX2 form.
    const zova::Isa best = zova::BestIsa();
    if (best >= zova::Isa::Avx2) {
        avx2::MergeAlpha(out, rgb, a, b, n, w);
    } else if (best >= zova::Isa::Sse2) {
        sse2::MergeAlpha(out, rgb, a, b, n, w);
    } else {
        scalar::MergeAlpha(out, rgb, a, b, n, w);
    }
}

}  // namespace

AlphaWeights AlphaWeightsOf(const RenderJob& frame, zova::Crossfade kind, uint32_t line) {
    const int field = int(line & 1);
    return {frame.weightA[field], frame.weightB[field],
            kind == zova::Crossfade::Colour ? frame.weightColour[field] : 0};
}

void MixAlphaLine(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                  const AlphaWeights& w) {
    MergeAlpha(out, out, a, b, words, w);
}

void MixPixels(const RenderJob& frame, zova::Crossfade kind, uint32_t y, const uint32_t* a,
               const uint32_t* b, uint32_t* out, uint32_t words) {
    if (words == 0) return;
    // Read before the crossfade may overwrite them.
    const uint32_t lastA = a[words - 1], lastB = b[words - 1];
    Crossfade(frame, kind, y, a, b, out, words);
    if (words % 2 != 0 && kind != zova::Crossfade::Maximum) {
        out[words - 1] = MixedOddPixel(frame, kind, y, lastA, lastB);
    }
}

void MixLines(const RenderJob& frame, zova::Crossfade kind, const uint32_t* first,
              const uint32_t* second, uint32_t* out, uint32_t firstLine, uint32_t lineEnd) {
    const uint32_t width = frame.width;
    if (lineEnd > frame.height) lineEnd = frame.height;
    // When out is an input, the crossfade overwrites that input's alpha
    // before it is mixed: each piece of that input is kept first.
    const bool outIsFirst = out == first, outIsSecond = out == second;
    uint32_t kept[kPiece];
    for (uint32_t y = firstLine; y < lineEnd; ++y) {
        const AlphaWeights w = AlphaWeightsOf(frame, kind, y);
        const size_t line = size_t(y) * width;
        for (uint32_t x = 0; x < width; x += kPiece) {
            const uint32_t n = width - x < kPiece ? width - x : kPiece;
            const uint32_t* a = first + line + x;
            const uint32_t* b = second + line + x;
            uint32_t* o = out + line + x;
            if (outIsFirst || outIsSecond) std::memcpy(kept, o, n * sizeof *o);
            const uint32_t* alphaA = outIsFirst ? kept : a;
            const uint32_t* alphaB = outIsSecond ? kept : b;
            // Only the last piece of an odd line has an odd count.
            MixPixels(frame, kind, y, a, b, o, n);
            MergeAlpha(o, o, alphaA, alphaB, n, w);
        }
    }
}

void MixFrame(const RenderJob& frame, zova::Crossfade kind, const uint32_t* first,
              const uint32_t* second, uint32_t* out) {
    MixLines(frame, kind, first, second, out, 0, frame.height);
}

}  // namespace zova_editor
