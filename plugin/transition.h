// One output frame of a transition in the host: its parameter block locked
// by its handle while the job is built from the record (transition_job.h),
// then the engine's Render.
#pragma once

#include <cstdint>

#include "host_record.h"
#include "transition_arithmetic.h"
#include "transition_job.h"
#include "zova32.h"

namespace zerivodur {

// Reads the block behind `paramHandle` (0 for none) at the two positions.
FrameParameters ReadParameters(uint32_t paramHandle, const FieldPositions& positions);

// Fills the job for transition `index` (1..6) from the record and the block
// behind its paramHandle and returns its kernel; null for an index outside
// the table, and then the job is left alone and no block is locked.
KernelProc BuildTransitionJob(const HostRecord& record, int32_t index, RenderJob* job);

// Renders the frame over the host's first source, reports progress, marks
// the record rendered. Returns 1.
int32_t RenderTransition(HostRecord* record, int32_t index, ProgressIndicateFn progress,
                         TestAbortFn abort);

}  // namespace zerivodur
