// The tone kernels: the choice of a line form, the line walk and the
// exports. The line forms are in lines.h.
//
// Beyond what the kernels are asked to do, they keep to the buffers they
// are given whatever a caller passes: only lines below `height` are
// touched (a slice reaching past the frame ends at its last line), a null
// dest (or, for BW, a null source[0]) is no work, and a line whose field
// has a null table is left as it is.
#include "family.h"

#include "frame.h"
#include "line_walk.h"
#include "lines.h"

namespace zova {

namespace {

// The forms of each line, indexed by Isa; none of its own on MMX.
#define ZOVA_TONE_FORMS(name) {scalar::name, nullptr, sse2::name, avx2::name, avx512::name}

const BwLine kBwBgra[kIsaCount] = ZOVA_TONE_FORMS(BwBgra);
const BwLine kBwYuv[kIsaCount] = ZOVA_TONE_FORMS(BwYuv);
const DuotoneLine kDuotoneBgra[kIsaCount] = ZOVA_TONE_FORMS(DuotoneBgra);
const DuotoneLine kDuotoneYuv[kIsaCount] = ZOVA_TONE_FORMS(DuotoneYuv);
const Duotone2Line kDuotone2Bgra[kIsaCount] = ZOVA_TONE_FORMS(Duotone2Bgra);
const Duotone2Line kDuotone2Yuv[kIsaCount] = ZOVA_TONE_FORMS(Duotone2Yuv);

#undef ZOVA_TONE_FORMS

bool IsYuv(const RenderJob& job) { return job.format == ZOVA_FORMAT_YU10; }

// The SIMD forms of Duotone2 give the scalar bytes for weights that fit in
// 16 signed bits, 0..16384 among them.
bool FitsIn16(int32_t w) { return w >= -32768 && w <= 32767; }
bool SimdExact(const ToneWeights& w) { return FitsIn16(w.own) && FitsIn16(w.table); }

// Runs a chosen in-place line on one line of dest: the body on its whole
// steps, the scalar form on the words after them.
template <class Line, class... Extra>
void RunInPlace(const ChosenLine<Line>& line, uint32_t* dest, uint32_t words,
                const Extra&... extra) {
    const uint32_t body = line.BodyWords(words);
    if (body != 0) line.body(dest, body, extra...);
    line.tail(dest + body, words - body, extra...);
}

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

void RunDuotone(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    const ChosenLine<DuotoneLine> line =
        ChooseLine(IsYuv(job) ? kDuotoneYuv : kDuotoneBgra, path.isa);
    ForEachDestLine(slice, [&](uint32_t* dest, uint32_t y, uint32_t words) {
        const uint32_t* table = job.table[y & 1];
        if (table != nullptr) RunInPlace(line, dest, words, table);
    });
}

void RunDuotone2(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    const ToneWeights fields[2] = {{job.weightA[0], job.weightB[0]},
                                   {job.weightA[1], job.weightB[1]}};
    const ChosenLine<Duotone2Line> chosen =
        ChooseLine(IsYuv(job) ? kDuotone2Yuv : kDuotone2Bgra, path.isa);
    ChosenLine<Duotone2Line> perField[2];
    for (int f = 0; f < 2; ++f) {
        perField[f] = chosen;
        if (!SimdExact(fields[f])) perField[f].body = nullptr;
    }
    ForEachDestLine(slice, [&](uint32_t* dest, uint32_t y, uint32_t words) {
        const uint32_t* table = job.table[y & 1];
        if (table != nullptr) RunInPlace(perField[y & 1], dest, words, table, fields[y & 1]);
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
