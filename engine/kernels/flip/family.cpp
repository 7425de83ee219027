// The flips and Rotate: the choice of a line form, the line walk and the
// exports. The line forms are in lines.h.
//
// Beyond what the kernels are asked to do, they keep to the buffers they
// are given whatever a caller passes: only lines below `height` are written
// and only lines below it are read (the source line is worked out on 64
// bits, so no marginY can push it past the last line), and a null dest or
// source[0] is no work.
#include "family.h"

#include "lines.h"
#include "frame.h"
#include "line_walk.h"

namespace zova {

namespace {

using FlipForms = FlipLine[kIsaCount];

const FlipForms kCopy = {scalar::Copy, nullptr, sse2::Copy, avx2::Copy, avx512::Copy};
const FlipForms kMirror = {scalar::Mirror, nullptr, sse2::Mirror, avx2::Mirror, avx512::Mirror};
const FlipForms kMirrorLuma = {scalar::MirrorLuma, nullptr, sse2::MirrorLuma, avx2::MirrorLuma,
                               avx512::MirrorLuma};

// The line of source[0] that dest line y takes when the order of lines is
// reversed: height - marginY - 1 - y, and line 0 in place of a negative one.
uint32_t ReversedLine(const RenderJob& job, uint32_t y) {
    const int64_t r = int64_t(job.height) - int64_t(job.marginY) - 1 - int64_t(y);
    return r < 0 ? 0 : uint32_t(r);
}

// How a flip reads source[0]: the line of every dest line, and whether to
// prefetch the next line as it goes. The processor's own prefetcher follows
// a stream of reads that goes on where the last line ended (Rotate's mirror
// of the line above, from its end), but is late at the start of each line
// when the next line starts elsewhere (FlipHorizontal's mirror of the line
// below; FlipVertical's copy of the line above): those prefetch it.
// Measured on one 1920x1080 slice: 0.65-0.89 of the copy's speed without,
// 0.74-0.93 with; Rotate fell from about 0.95 to 0.77 with it.
enum class NextLine { Continues, Prefetched };

// Calls line(dest, source, words, ahead) for every line y of the slice
// inside the frame, with dest line y and source[0] line sourceLine(y), and
// ahead the distance to the source line of y + 1 where next says so.
template <class SourceLine, class Line>
void ForEachFlippedLine(const RenderSlice* slice, NextLine next, SourceLine&& sourceLine,
                        Line&& line) {
    const RenderJob& job = *slice->job;
    if (job.dest == nullptr || job.source[0] == nullptr) return;
    const uint32_t words = WordsPerLine(job);
    ForEachLineWithin(slice, 0, job.height, [&](uint32_t y) {
        const uint32_t from = sourceLine(y);
        const ptrdiff_t ahead = next == NextLine::Prefetched
                                    ? (ptrdiff_t(sourceLine(y + 1)) - ptrdiff_t(from)) * words
                                    : 0;
        line(FrameLine(job.dest, y, words), FrameLine(job.source[0], from, words), words, ahead);
    });
}

// The whole line mirrored: the body's whole steps come from the end of the
// source line, the tail's words from its start.
void MirrorWholeLine(const ChosenLine<FlipLine>& form, uint32_t* dest, const uint32_t* source,
                     uint32_t words, ptrdiff_t ahead) {
    const uint32_t body = form.BodyWords(words);
    if (body != 0) form.body(dest, source + (words - body), body, ahead);
    form.tail(dest + body, source, words - body, ahead);
}

template <class SourceLine>
void RunMirrored(const RenderSlice* slice, KernelPath path, NextLine next,
                 SourceLine&& sourceLine) {
    const bool yuv = slice->job->format == ZOVA_FORMAT_YU10;
    const ChosenLine<FlipLine> form = ChooseLine(yuv ? kMirrorLuma : kMirror, path.isa);
    ForEachFlippedLine(
        slice, next, sourceLine,
        [&](uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead) {
            MirrorWholeLine(form, dest, source, words, ahead);
        });
}

}  // namespace

void RunFlipHorizontal(const RenderSlice* slice, KernelPath path) {
    RunMirrored(slice, path, NextLine::Prefetched, [](uint32_t y) { return y; });
}

void RunFlipVertical(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    const ChosenLine<FlipLine> form = ChooseLine(kCopy, path.isa);
    ForEachFlippedLine(
        slice, NextLine::Prefetched, [&](uint32_t y) { return ReversedLine(job, y); },
        [&](uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t ahead) {
            form.Run(dest, source, words, ahead);
        });
}

void RunRotate(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    RunMirrored(slice, path, NextLine::Continues,
                [&](uint32_t y) { return ReversedLine(job, y); });
}

}  // namespace zova

extern "C" {

// The geometry kernels have one behaviour each: MMX is not read.

uint32_t ZOVA_CALL FlipHorizontal(const RenderSlice* slice) {
    zova::RunFlipHorizontal(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}

uint32_t ZOVA_CALL FlipVertical(const RenderSlice* slice) {
    zova::RunFlipVertical(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}

uint32_t ZOVA_CALL Rotate(const RenderSlice* slice) {
    zova::RunRotate(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}

}  // extern "C"
