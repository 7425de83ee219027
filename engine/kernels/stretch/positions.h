// The position arithmetic of Stretch, written once for the x87 form
// (scalar.cpp) and the SSE2 form (sse2.cpp). Each file
// gets its own copy (unnamed namespace), compiled for its own unit.
//
// Every step is one IEEE double operation, rounded to double before the
// next one reads it. `round` does that rounding: on SSE2 each operation
// already gives the double result; on the x87 unit the caller sets the
// precision to 53 bits, so each operation rounds its significand once, as
// a double operation does, and `round` stores the value to a double, which
// brings the exponent into the double range (an overflow becomes an
// infinity there, as in IEEE arithmetic). What can still differ is a
// result below 2^-1022 in magnitude, which is rounded twice; none that can
// arise changes a dest word: added to N / 2 >= 1 it vanishes, subtracted
// from 1 it vanishes, as X0 it gives the start 0 whatever its sign, and
// 65536 / scaleX never gets that small.
// With N / 2 = 0 the line has one word: every index clamps to it, and the
// start that a tiny centre gives (0, or 0x80000000 when 1 / scaleX is
// infinite) has the fraction 0 either way.
#pragma once

#include <cstdint>

#include "lines.h"

namespace zova {
namespace {

// trunc(v) where it fits in 32 signed bits; otherwise, or for a NaN,
// 0x80000000, the value the processor's own conversions give.
inline int32_t TruncatedInt32(double v) {
    if (v > -2147483649.0 && v < 2147483648.0) return int32_t(v);
    return INT32_MIN;
}

template <class Round>
StretchPositions PositionsOf(double offsetX, double scaleX, uint32_t words, Round round) {
    const double n = double(words);
    const double half = double(words / 2);
    const double centre = round(half + round(round(offsetX * n) * 0.01));
    double x0 = round(centre * round(1.0 - round(1.0 / scaleX)));
    if (!(x0 >= 0.0)) x0 = 0.0;
    return {TruncatedInt32(round(x0 * 65536.0)), TruncatedInt32(round(65536.0 / scaleX))};
}

}  // namespace
}  // namespace zova
