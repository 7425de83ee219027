// The Stop kernel: the choice of the line forms, the walk over the slice's
// lines with the rebuilding rule of each line, and the export. The line
// forms are in lines.h.
//
// Beyond what Stop is asked to do, it keeps to the frames it is given
// whatever a caller passes: only lines below `height` are touched (a slice
// reaching past the frame ends at its last line), so no line outside the
// frame is read either; a one-line frame has no neighbour to rebuild its
// line from, so in every mode its rebuilt field gets nothing (as mode 0
// states), and a null source[0] is no work.
#include "family.h"

#include "frame.h"
#include "line_walk.h"
#include "lines.h"

namespace zova {

namespace {

using StopForms = StopLine[kIsaCount];

const StopForms kRepeat = {scalar::Repeat, nullptr, sse2::Repeat, avx2::Repeat, avx512::Repeat};
const StopForms kAverage = {scalar::Average, nullptr, sse2::Average, avx2::Average,
                            avx512::Average};
const StopForms kBlend = {scalar::Blend, nullptr, sse2::Blend, avx2::Blend, avx512::Blend};

// Runs a chosen form over one line: the body on its whole steps, the tail
// on the words after them.
void RunLine(const ChosenLine<StopLine>& line, uint32_t* rebuilt, uint32_t* copy,
             const uint32_t* centre, uint32_t words, ptrdiff_t offset) {
    const uint32_t body = line.BodyWords(words);
    if (body != 0) line.body(rebuilt, copy, centre, body, offset);
    line.tail(rebuilt + body, copy != nullptr ? copy + body : nullptr, centre + body, words - body,
              offset);
}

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
    const ptrdiff_t below = ptrdiff_t(words);
    const ChosenLine<StopLine> repeat = ChooseLine(kRepeat, kAlignedWalkSteps, path.isa);
    const ChosenLine<StopLine> mix = ChooseLine(mode == 2 ? kBlend : kAverage, kAlignedWalkSteps, path.isa);
    auto lineOf = [&](void* frame, uint32_t y) {
        return frame != nullptr ? FrameLine(frame, y, words) : nullptr;
    };
    ForEachLineWithin(slice, 0, height, [&](uint32_t y) {
        const uint32_t* centre = FrameLine(job.source[0], y, words);
        uint32_t* rebuilt = lineOf(job.fieldDest[y & 1], y);
        uint32_t* copy = lineOf(job.fieldDest[1 - (y & 1)], y);
        // Both lines are written in one pass; a line with nothing to
        // rebuild only has its copy.
        switch (rebuilt != nullptr ? RebuildOf(mode, y, height) : Rebuild::Nothing) {
            case Rebuild::Nothing:
                if (copy != nullptr) RunLine(repeat, copy, nullptr, centre, words, 0);
                break;
            case Rebuild::CopyDown: RunLine(repeat, rebuilt, copy, centre, words, below); break;
            case Rebuild::CopyUp: RunLine(repeat, rebuilt, copy, centre, words, -below); break;
            case Rebuild::Mix: RunLine(mix, rebuilt, copy, centre, words, below); break;
        }
    });
}

}  // namespace zova

// One behaviour: MMX is not read.
extern "C" uint32_t ZOVA_CALL Stop(const RenderSlice* slice) {
    zova::RunStop(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}
