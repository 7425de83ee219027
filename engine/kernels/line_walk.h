// The line walk of a slice, written once for every kernel: the lines
// firstRow <= y < rowEnd (an empty or inverted range is no work), each with
// its field y & 1, counted from the frame's top line.
#pragma once

#include "frame.h"

namespace zova {

// Calls line(a, b, words, field) for every line of the slice, with a and b
// that line of source[0] and source[1]: the walk of the in-place kernels.
template <class Line>
void ForEachInPlaceLine(const RenderSlice* slice, Line&& line) {
    const RenderJob& job = *slice->job;
    const uint32_t words = WordsPerLine(job);
    for (uint32_t y = slice->firstRow; y < slice->rowEnd; ++y) {
        line(FrameLine(job.source[0], y, words), FrameLine(job.source[1], y, words), words,
             int(y & 1));
    }
}

}  // namespace zova
