// Stretch: the positions of each field, the choice of a line form, the
// line walk and the export. The line forms are in lines.h.
//
// Beyond what the kernel is asked to do, it keeps to the buffers it is
// given whatever a caller passes: only lines below `height` are touched,
// every index is clamped into its line, and a null dest or source is no
// work.
#include "family.h"

#include "frame.h"
#include "line_walk.h"
#include "lines.h"

namespace zova {

namespace {

using StretchForms = StretchLine[kIsaCount];

const StretchForms kNearest = {scalar::Nearest, nullptr, sse2::Nearest, avx2::Nearest,
                               avx512::Nearest};
const StretchForms kLinear = {scalar::Linear, nullptr, sse2::Linear, avx2::Linear,
                              avx512::Linear};

// The weights the SIMD forms are exact for (lines.h).
bool SimdWeights(int32_t a, int32_t b) { return a >= 0 && b >= 0 && int64_t(a) + b <= ZOVA_UNITY; }

// The words [0, end) of a line that a SIMD form takes in whole blocks of
// `block` words, each block loading `span` words from its first index: the
// blocks whose positions stay on the line and do not wrap. Positions that
// fall, or advance by more than a word per word, take the scalar form.
uint32_t SimdEnd(const StretchTaps& t, uint32_t block, uint32_t span) {
    if (!SimdWeights(t.a, t.b) || t.start < 0 || t.step < 0 || t.step > 65536 || t.words < span) {
        return 0;
    }
    // The highest first position of a block: its index at most N - span,
    // and the position of its last word at most INT32_MAX.
    int64_t limit = (int64_t(t.words - span) << 16) | 0xFFFF;
    const int64_t noWrap = int64_t(INT32_MAX) - int64_t(block - 1) * t.step;
    if (noWrap < limit) limit = noWrap;
    if (t.start > limit) return 0;
    const int64_t wholeBlocks = t.words / block;
    const int64_t blocks =
        t.step == 0 ? wholeBlocks : (limit - t.start) / (int64_t(block) * t.step) + 1;
    return uint32_t(blocks < wholeBlocks ? blocks : wholeBlocks) * block;
}

// One field's taps and the end of the words its SIMD form takes.
struct FieldLine {
    StretchTaps taps;
    uint32_t simdEnd;
};

}  // namespace

void RunStretch(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    if (job.dest == nullptr || job.source[0] == nullptr || job.source[1] == nullptr) return;
    const uint32_t words = WordsPerLine(job);
    if (words == 0) return;
    const bool linear = job.mode != 0;  // read once
    const LinePositionsForm positions =
        path.isa >= Isa::Sse2 ? sse2::LinePositions : scalar::LinePositions;
    const ChosenLine<StretchLine> form = ChooseLine(linear ? kLinear : kNearest, path.isa);
    FieldLine fields[2];
    for (int p = 0; p < 2; ++p) {
        const StretchPositions at = positions(job.offsetX[p], job.scaleX[p], words);
        fields[p].taps = {at.start, at.step, job.weightA[p], job.weightB[p], words};
        fields[p].simdEnd = form.body ? SimdEnd(fields[p].taps, form.step, form.step + linear) : 0;
    }
    ForEachLineWithin(slice, 0, job.height, [&](uint32_t y) {
        const FieldLine& field = fields[y & 1];
        uint32_t* dest = FrameLine(job.dest, y, words);
        const uint32_t* s0 = FrameLine(job.source[0], y, words);
        const uint32_t* s1 = FrameLine(job.source[1], y, words);
        if (field.simdEnd != 0) form.body(dest, s0, s1, 0, field.simdEnd, field.taps);
        form.tail(dest, s0, s1, field.simdEnd, words, field.taps);
    });
}

}  // namespace zova

// One behaviour: MMX is not read.
extern "C" uint32_t ZOVA_CALL Stretch(const RenderSlice* slice) {
    zova::RunStretch(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}
