// The job of one transition frame, from the host's record and the words of
// the transition's parameter block: the step from what the host gives to
// what Render is asked to do, with no system calls, so that it runs alike
// in the plug-in, in the native build and under its fuzz targets. The
// plug-in's part that locks the block and calls Render is transition.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host_record.h"
#include "transition_arithmetic.h"
#include "zova32.h"

namespace zerivodur {

// The whole words of a locked parameter block; {nullptr, 0} for none.
struct ParamWords {
    const int32_t* words;
    size_t count;
};

// Smoothing and the two field colours at the field positions (before any
// exchange): channel 1 at t[0] itself, channels 2 to 4 (red, green, blue)
// at 1000 t[f] per field; what the block does not give keeps the parameter
// table's defaults. Nothing past block.count words is read.
FrameParameters ReadFrameParameters(const ParamWords& block, const FieldPositions& positions);

// Fills the job for transition `index` (1..6) from the record and the block
// and returns its kernel; null for an index outside the table, and then the
// job is left alone and the block is not read.
KernelProc BuildTransitionJob(const HostRecord& record, int32_t index, const ParamWords& block,
                              RenderJob* job);

}  // namespace zerivodur
