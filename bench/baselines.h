// Kernels that do no effect, for comparison: each moves the memory traffic
// of one kind of kernel on the vectors of the path's instruction set (SSE2,
// AVX2 or AVX-512; the scalar loop below SSE2), and runs on a RenderSlice
// like the real ones, so it is timed directly and through the band renderer
// alike. A kernel is compared with the fastest of them on this processor.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace bench {

// The memory traffic of a kernel, per word of the slice's lines.
enum class Traffic {
    InPlaceTwo,   // source[0] = f(source[0], source[1]): the crossfades and blends
    CopyOne,      // dest = f(source[0]): BW, the flips, Rotate, Edge
    InPlaceOne,   // dest = f(dest): Duotone, Duotone2
    TwoIntoDest,  // dest = f(source[0], source[1]): Stretch
    MapAndOne,    // dest = f(map, source[0]), 28 map bytes per word: Transform
    OneIntoTwo,   // fieldDest[0], fieldDest[1] = f(source[0]): Stop
};
constexpr int kTrafficCount = 6;

// The baseline of that traffic, as a kernel that takes only its path's Isa:
//   InPlaceTwo   source[0] = avg(source[0], source[1]) per byte
//   CopyOne      dest = source[0]
//   InPlaceOne   dest ^= a constant
//   TwoIntoDest  dest = avg(source[0], source[1]) per byte
//   MapAndOne    dest = source[0] ^ the seven words of its map entry, folded
//   OneIntoTwo   fieldDest[0] = fieldDest[1] = source[0]
// Whole lines firstRow <= y < rowEnd, like the kernels they stand beside.
zova::PathKernel BaselineKernel(Traffic traffic);

// One letter per traffic ('A' for InPlaceTwo, ...), and what the baseline does.
char BaselineTag(Traffic traffic);
const char* BaselineName(Traffic traffic);

// Returns at once: what Render costs with no work at all.
uint32_t ZOVA_CALL EmptyKernel(const RenderSlice* slice);

}  // namespace bench
