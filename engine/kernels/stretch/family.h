// The geometry kernel Stretch, with its path named by the caller: for the
// export, and for the tests, the tool and the benchmark. It has one
// behaviour (the MMX word is not read): only path.isa matters.
#pragma once

#include "kernel_path.h"
#include "zova32.h"

namespace zova {

// dest line y = source[0] and source[1] line y magnified about the field's
// centre by its scaleX and mixed under weightA, weightB; mode 0 takes one
// tap per source, any other mode two (lines.h).
void RunStretch(const RenderSlice* slice, KernelPath path);

}  // namespace zova
