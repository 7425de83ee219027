// How Render cuts a frame into bands of whole lines.
#pragma once

#include <cstdint>

#include "zova32.h"

namespace zova {

// Fills slices[0..workers-1] for a job split over `workers` bands (1..32).
//
// Band i (1-based) ends at floor(i * height / workers), the last band at
// height - marginY; the first starts at marginY and every other one where
// the previous ended. The margins only trim the outer bands. A margin larger
// than the frame ends the last band (or the column range) at 0 instead of
// letting the unsigned subtraction wrap past the frame.
void PlanBands(const RenderJob* job, uint32_t workers, RenderSlice* slices);

}  // namespace zova
