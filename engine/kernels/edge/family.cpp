// The Edge kernel: the choice of a line form, the bounds of the columns and
// lines it may compute, the line walk and the export. The line forms are in
// lines.h.
//
// Edge reads the words left and right of each word it writes and the line
// marginY above, with no checks of its own in the line forms. So only the
// words of the slice's column range that have both neighbours in the line
// (1 <= x < wordsPerLine - 1), on the slice's lines that have a line marginY
// above them and lie inside the frame (marginY <= y < height), are
// computed; every other word of dest is left as it was. This also bounds
// the column range of YU10 frames, which Render gives in pixels, to the
// words of a line.
#include "family.h"

#include "lines.h"
#include "line_walk.h"

namespace zova {

namespace {

const EdgeLine kEdgeForms[kIsaCount] = {scalar::EdgeLine, nullptr, sse2::EdgeLine, avx2::EdgeLine,
                                        avx512::EdgeLine};

}  // namespace

void RunEdge(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    if (job.dest == nullptr || job.source[0] == nullptr) return;
    const uint32_t words = WordsPerLine(job);
    // Words 1 to words - 2 have both neighbours.
    const uint32_t lastEnd = words > 0 ? words - 1 : 0;
    const uint32_t first = slice->firstColumn > 1 ? slice->firstColumn : 1;
    const uint32_t end = slice->columnEnd < lastEnd ? slice->columnEnd : lastEnd;
    if (first >= end) return;
    const uint32_t count = end - first;

    const ChosenLine<EdgeLine> line = ChooseLine(kEdgeForms, kAlignedWalkSteps, path.isa);
    const uint32_t body = line.BodyWords(count);
    ForEachLineWithin(slice, job.marginY, job.height, [&](uint32_t y) {
        uint32_t* dest = FrameLine(job.dest, y, words) + first;
        const uint32_t* c = FrameLine(job.source[0], y, words) + first;
        const uint32_t* u = FrameLine(job.source[0], y - job.marginY, words) + first;
        if (body != 0) line.body(dest, c, u, body);
        line.tail(dest + body, c + body, u + body, count - body);
    });
}

}  // namespace zova

// One behaviour: MMX is not read.
extern "C" uint32_t ZOVA_CALL Edge(const RenderSlice* slice) {
    zova::RunEdge(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}
