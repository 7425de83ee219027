// The per-field weights of a crossfade (16384 = 1.0), given outright or
// worked out from a position in the transition.
#pragma once

#include <string>

#include "zova32.h"

namespace zova_cli {

struct FieldWeights {
    int32_t a = ZOVA_UNITY;  // of source[0]
    int32_t b = 0;           // of source[1]
    int32_t colour = 0;      // of the colour
};

// Position t in 0..1, linear. A plain crossfade: a = round(16384 (1 - t)),
// b = 16384 - a. Through a colour: the first half fades source[0] into the
// colour, the second half the colour into source[1]:
// a = round(16384 (1 - 2t)) and b = round(16384 (2t - 1)), each at least 0,
// and colour = 16384 - a - b.
FieldWeights WeightsAtPosition(double t, bool throughColour);

// "A,B" or "A,B,C" (signed 32-bit); C defaults to 16384 - A - B, at least 0.
bool ParseFieldWeights(const std::string& text, FieldWeights* out, std::string* error);

}  // namespace zova_cli
