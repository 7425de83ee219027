// The line walk shared by the in-place two-source kernels: each line y of
// the slice gets the per-field arguments of its field, y & 1, counted from
// the frame's top line, and is handed to one per-line function.
#pragma once

#include "frame.h"

namespace zova {

template <class Args>
using InPlaceLine = void (*)(uint32_t* a, const uint32_t* b, uint32_t words, const Args& args);

template <class Args>
void ForEachInPlaceLine(const RenderSlice* slice, const Args (&fields)[2], InPlaceLine<Args> line) {
    const RenderJob& job = *slice->job;
    const uint32_t words = WordsPerLine(job);
    for (uint32_t y = slice->firstRow; y < slice->rowEnd; ++y) {
        line(FrameLine(job.source[0], y, words), FrameLine(job.source[1], y, words), words,
             fields[y & 1]);
    }
}

}  // namespace zova
