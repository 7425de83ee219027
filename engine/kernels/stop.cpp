// The Stop kernel: the choice of the line forms, the walk over the slice's
// lines with the rebuilding rule of each line, and the export. The line
// forms are in stop_lines.h.
//
// Beyond what Stop is asked to do, it keeps to the frames it is given
// whatever a caller passes: only lines below `height` are touched (a slice
// reaching past the frame ends at its last line), so no line outside the
// frame is read either; a one-line frame has no neighbour to rebuild its
// line from, so in every mode its rebuilt field gets nothing (as mode 0
// states), and a null source[0] is no work.
#include "stop.h"

#include "frame.h"
#include "line_walk.h"
#include "stop_lines.h"

namespace zova {

namespace {

using StopForms = StopLine[kIsaCount];

const StopForms kCopy = {scalar::Copy, nullptr, sse2::Copy, avx2::Copy};
const StopForms kAverage = {scalar::Average, nullptr, sse2::Average, avx2::Average};
const StopForms kBlend = {scalar::Blend, nullptr, sse2::Blend, avx2::Blend};

enum class Rebuild { Nothing, CopyDown, CopyUp, Mix };

// How line y of a field's frame is rebuilt. Mode 0 repeats the line below,
// or above on the last line; modes 1 and 2 mix the lines above and below,
// except on the first line (which repeats the one below) and the last (the
// one above). Other modes rebuild nothing.
Rebuild RebuildOf(uint32_t mode, uint32_t y, uint32_t height) {
    if (mode > 2) return Rebuild::Nothing;
    const bool hasUp = y != 0, hasDown = y + 1 < height;
    if (mode == 0 || !hasUp) {
        return hasDown ? Rebuild::CopyDown : hasUp ? Rebuild::CopyUp : Rebuild::Nothing;
    }
    return hasDown ? Rebuild::Mix : Rebuild::CopyUp;
}

}  // namespace

void RunStop(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    if (job.source[0] == nullptr) return;
    const uint32_t words = WordsPerLine(job), height = job.height, mode = job.mode;
    const ChosenLine<StopLine> copy = ChooseLine(kCopy, path.isa);
    const ChosenLine<StopLine> mix = ChooseLine(mode == 2 ? kBlend : kAverage, path.isa);
    ForEachLineWithin(slice, 0, height, [&](uint32_t y) {
        const uint32_t* centre = FrameLine(job.source[0], y, words);
        const int p = y & 1;
        if (job.fieldDest[p] != nullptr) {
            uint32_t* out = FrameLine(job.fieldDest[p], y, words);
            switch (RebuildOf(mode, y, height)) {
                case Rebuild::Nothing: break;
                case Rebuild::CopyDown: copy.Run(out, centre + words, words, words); break;
                case Rebuild::CopyUp: copy.Run(out, centre - words, words, words); break;
                case Rebuild::Mix: mix.Run(out, centre, words, words); break;
            }
        }
        if (job.fieldDest[1 - p] != nullptr) {
            copy.Run(FrameLine(job.fieldDest[1 - p], y, words), centre, words, words);
        }
    });
}

}  // namespace zova

// One behaviour: MMX is not read.
extern "C" uint32_t ZOVA_CALL Stop(const RenderSlice* slice) {
    zova::RunStop(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}
