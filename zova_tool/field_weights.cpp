/*
 * Works out crossfade weights in fixed point, from a position or from typed numbers. From a
 * position, the last weight is whatever the others leave of ZOVA_UNITY, so rounding cannot upset
 * the sum.
 */
#include "field_weights.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "values.h"

namespace zova_cli {

namespace {

int32_t FixedPoint(double fraction) { return int32_t(std::floor(ZOVA_UNITY * fraction + 0.5)); }

}  // namespace

FieldWeights WeightsAtPosition(double t, bool throughColour) {
    FieldWeights w;
    if (!throughColour) {
        w.a = FixedPoint(1.0 - t);
        w.b = ZOVA_UNITY - w.a;
        w.colour = 0;
        return w;
    }
    // At t = 0.25, a is 8192, b is raised from -8192 to 0, and the colour gets the other 8192.
    w.a = std::max(0, FixedPoint(1.0 - 2.0 * t));
    w.b = std::max(0, FixedPoint(2.0 * t - 1.0));
    w.colour = ZOVA_UNITY - w.a - w.b;
    return w;
}

bool ParseFieldWeights(const std::string& text, FieldWeights* out, std::string* error) {
    std::vector<int64_t> values;
    if (!ParseIntegerList(text, 2, 3, INT32_MIN, INT32_MAX, &values, error)) return false;
    out->a = int32_t(values[0]);
    out->b = int32_t(values[1]);
    // In 64 bits, since two weights near INT32_MIN would overflow 32.
    const int64_t rest = int64_t(ZOVA_UNITY) - values[0] - values[1];
    out->colour = values.size() == 3 ? int32_t(values[2]) : int32_t(std::clamp<int64_t>(rest, 0, ZOVA_UNITY));
    return true;
}

}  // namespace zova_cli
