// One output frame of a transition: field timing, keyframed parameters,
// easing, weights, and the engine's Render.
#pragma once

#include <cstdint>

#include "host_record.h"
#include "zova32.h"

namespace zerivodur {

// Positions of the two fields in the transition, 0 at its start and 1 at its
// end, before the field order is applied.
struct FieldPositions {
    double t[2];
};

FieldPositions PositionsOf(int32_t position, int32_t duration, uint32_t hostFlags);

// True when field 0 (the even lines) is the later field: PAL frame sizes,
// unless the host inverts the field order.
bool ExchangesFields(uint32_t width, uint32_t height, uint32_t hostFlags);

// What the parameter block holds for one frame.
struct FrameParameters {
    int32_t smoothing;
    uint32_t colour[2];  // per field, bytes blue, green, red, alpha
};

// Reads the block behind `paramHandle` (0 for none) at the two positions.
FrameParameters ReadParameters(uint32_t paramHandle, const FieldPositions& positions);

// Fills the job for transition `index` (1..6) and returns its kernel; null
// for an index outside the table, and then the job is left alone.
KernelProc BuildTransitionJob(const HostRecord& record, int32_t index, RenderJob* job);

// Renders the frame over the host's first source, reports progress, marks
// the record rendered. Returns 1.
int32_t RenderTransition(HostRecord* record, int32_t index, ProgressIndicateFn progress,
                         TestAbortFn abort);

}  // namespace zerivodur
