// The 16-bit and float pixels the OpenFX plug-in must give, written from the
// rule alone, in double precision: with wa = wA / 16384, wb = wB / 16384,
// wc = wC / 16384 (wC only for the fades through a colour) each colour
// channel is wa A + wb B + wc C (C the colour's channel, byte / 255 in the
// image's unit), |wa A - wb B| for Difference, max(wa A, wb B) for
// Maximum; alpha is wa alphaA + wb alphaB + wc x unit for every kind.
//
// Tolerances: a float result lies within 1e-6 of the sum of the terms'
// magnitudes (|wa A| + |wb B| + |wc C|) of the rule (a few roundings of
// single precision, which has 2^-24 = 6e-8); a 16-bit result within one
// step of the rule, limited to 0..65535. Values outside 0..1 in float are
// kept as they are.
#pragma once

#include <cmath>
#include <cstdint>

#include "editor_reference.h"

namespace zova_test {

struct DeepExpected {
    double value;      // the rule's result
    double magnitude;  // the sum of the terms' magnitudes
};

inline DeepExpected DeepRule(zova::Crossfade kind, const EditorWeights& w, double a, double b,
                             double colour, bool alpha) {
    const double wa = w.a / 16384.0, wb = w.b / 16384.0;
    const double wc = kind == zova::Crossfade::Colour ? w.c / 16384.0 : 0.0;
    const double pa = wa * a, pb = wb * b, pc = wc * colour;
    const double magnitude = std::fabs(pa) + std::fabs(pb) + std::fabs(pc);
    if (alpha || kind == zova::Crossfade::Colour || kind == zova::Crossfade::Zerivodur) {
        return {pa + pb + pc, magnitude};
    }
    if (kind == zova::Crossfade::Difference) return {std::fabs(pa - pb), magnitude};
    return {pa > pb ? pa : pb, magnitude};
}

inline bool FloatWithinTolerance(float actual, const DeepExpected& e) {
    return std::fabs(double(actual) - e.value) <= 1e-6 * e.magnitude + 1e-30;
}

inline bool ShortWithinOneStep(uint16_t actual, const DeepExpected& e) {
    const double limited = e.value < 0.0 ? 0.0 : e.value > 65535.0 ? 65535.0 : e.value;
    return std::fabs(double(actual) - limited) <= 1.0;
}

}  // namespace zova_test
