// The arithmetic of one transition frame, apart from the host and from
// Render: where the fields lie, which comes first, and the weights, colours
// and kernel they give. No system calls: the Win32 plug-in and the frei0r
// plug-ins share it.
#pragma once

#include <cstdint>

#include "zova32.h"

namespace zerivodur {

// The rows of the effect table that are transitions.
enum Transition : int32_t {
    kZerivodur = 1,
    kBlack = 2,
    kWhite = 3,
    kColour = 4,
    kDifference = 5,
    kMaximum = 6,
};

// Positions of the two fields in the transition, 0 at its start and 1 at its
// end, before the field order is applied.
struct FieldPositions {
    double t[2];
};

FieldPositions PositionsOf(int32_t position, int32_t duration, uint32_t hostFlags);

// Both fields of a progressive frame at position t of the transition, with
// the first field's clamp: below 0, or not a number, gives 0. There is no
// upper clamp.
FieldPositions ProgressivePositions(double t);

// True when field 0 (the even lines) is the later field: PAL frame sizes,
// unless the host inverts the field order.
bool ExchangesFields(uint32_t width, uint32_t height, uint32_t hostFlags);

// What the parameter block holds for one frame.
struct FrameParameters {
    int32_t smoothing;
    uint32_t colour[2];  // per field, bytes blue, green, red, alpha
};

// The kernel of transition `index` (1..6); null for an index outside the
// table.
KernelProc TransitionKernel(int32_t index);

// Sets the weights and colours of transition `index` (1..6) in `job` for
// the field positions (after any exchange) and parameters; the colours are
// converted for the job's format, which must already be set. Every other
// field of the job is left alone, and all of it for an index outside the
// table.
void SetTransitionWeights(int32_t index, const FieldPositions& positions,
                          const FrameParameters& parameters, RenderJob* job);

}  // namespace zerivodur
