// The tone kernels: the choice of a line form, the line walk and the
// exports. The line forms are in tone_lines.h.
//
// Beyond what the kernels are asked to do, they keep to the buffers they
// are given whatever a caller passes: only lines below `height` are
// touched (a slice reaching past the frame ends at its last line), a null
// dest (or, for BW, a null source[0]) is no work, and a line whose field
// has a null table is left as it is.
#include "tone.h"

#include "frame.h"
#include "line_walk.h"
#include "tone_lines.h"

namespace zova {

namespace {

using BwForms = BwLine[kIsaCount];

const BwForms kBwBgra = {scalar::BwBgra, nullptr, sse2::BwBgra, avx2::BwBgra};
const BwForms kBwYuv = {scalar::BwYuv, nullptr, sse2::BwYuv, avx2::BwYuv};

bool IsYuv(const RenderJob& job) { return job.format == ZOVA_FORMAT_YU10; }

// Calls line(destLine, y, words) for every line of the slice inside the
// frame, destLine being line y of dest.
template <class Line>
void ForEachDestLine(const RenderSlice* slice, Line&& line) {
    const RenderJob& job = *slice->job;
    if (job.dest == nullptr) return;
    const uint32_t words = WordsPerLine(job);
    ForEachLineWithin(slice, 0, job.height,
                      [&](uint32_t y) { line(FrameLine(job.dest, y, words), y, words); });
}

}  // namespace

void RunBW(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    if (job.source[0] == nullptr) return;
    const ChosenLine<BwLine> line = ChooseLine(IsYuv(job) ? kBwYuv : kBwBgra, path.isa);
    ForEachDestLine(slice, [&](uint32_t* dest, uint32_t y, uint32_t words) {
        line.Run(dest, FrameLine(job.source[0], y, words), words);
    });
}

void RunDuotone(const RenderSlice* slice, KernelPath) {
    const RenderJob& job = *slice->job;
    const DuotoneLine line = IsYuv(job) ? scalar::DuotoneYuv : scalar::DuotoneBgra;
    ForEachDestLine(slice, [&](uint32_t* dest, uint32_t y, uint32_t words) {
        const uint32_t* table = job.table[y & 1];
        if (table != nullptr) line(dest, words, table);
    });
}

void RunDuotone2(const RenderSlice* slice, KernelPath) {
    const RenderJob& job = *slice->job;
    const Duotone2Line line = IsYuv(job) ? scalar::Duotone2Yuv : scalar::Duotone2Bgra;
    const ToneWeights fields[2] = {{job.weightA[0], job.weightB[0]},
                                   {job.weightA[1], job.weightB[1]}};
    ForEachDestLine(slice, [&](uint32_t* dest, uint32_t y, uint32_t words) {
        const uint32_t* table = job.table[y & 1];
        if (table != nullptr) line(dest, words, table, fields[y & 1]);
    });
}

}  // namespace zova

extern "C" {

// The tone kernels have one behaviour each: MMX is not read.

uint32_t ZOVA_CALL BW(const RenderSlice* slice) {
    zova::RunBW(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}

uint32_t ZOVA_CALL Duotone(const RenderSlice* slice) {
    zova::RunDuotone(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}

uint32_t ZOVA_CALL Duotone2(const RenderSlice* slice) {
    zova::RunDuotone2(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}

}  // extern "C"
