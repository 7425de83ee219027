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

// Calls line(out, a, b, words, field) for every line of the slice, with out
// that line of `outFrame` and a and b those of source[0] and source[1]: the
// walk of kernels that may write their result elsewhere.
template <class Line>
void ForEachLineInto(const RenderSlice* slice, void* outFrame, Line&& line) {
    const RenderJob& job = *slice->job;
    const uint32_t words = WordsPerLine(job);
    for (uint32_t y = slice->firstRow; y < slice->rowEnd; ++y) {
        line(FrameLine(outFrame, y, words), FrameLine(job.source[0], y, words),
             FrameLine(job.source[1], y, words), words, int(y & 1));
    }
}

// Calls line(y) for every line of the slice that also lies in [first, end):
// the walk of kernels that write dest and must stay inside the frame, or
// read lines above their own, whatever slice they are given.
template <class Line>
void ForEachLineWithin(const RenderSlice* slice, uint32_t first, uint32_t end, Line&& line) {
    const uint32_t begin = slice->firstRow > first ? slice->firstRow : first;
    const uint32_t stop = slice->rowEnd < end ? slice->rowEnd : end;
    for (uint32_t y = begin; y < stop; ++y) line(y);
}

}  // namespace zova
