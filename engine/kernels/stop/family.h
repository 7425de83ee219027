// The Stop kernel with its path named by the caller: for the export, and
// for the tests, the tool and the benchmark. Stop has one arithmetic (the
// MMX word is not read): only path.isa matters.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

// Splits source[0] into the field frames fieldDest[0] and fieldDest[1]:
// in fieldDest[q] the lines of parity q are rebuilt by `mode` (0 line
// repeat, 1 line average, 2 adaptive blend, other: nothing) and the others
// copied.
void RunStop(const RenderSlice* slice, KernelPath path);

}  // namespace zova
