// The six transitions of the module as the tests see them: their ids, the
// crossfade each mixes with and the colour it passes through.
#pragma once

#include <cstdint>

#include "crossfade/family.h"
#include "worked_tenths.h"

namespace zova_test {

using zova::Crossfade;

struct TransitionCase {
    const char* id;
    Crossfade kind;
    bool throughColour;
    bool yuv422;        // mixed natively in 4:2:2
    uint32_t colour422;  // the colour mixed in, bytes Y, U, Y, V
    uint32_t colourRgba; // and R, G, B, A
};

// The colours in the 4:2:2 coding of the tests' profiles (limited-range
// BT.709, melt_run.cpp), worked by hand: black (16, 128, 128), white (235,
// 128, 128), #cc6633 (119, 95, 175).
inline const TransitionCase kTransitions[6] = {
    {"zova.zerivodur", Crossfade::Zerivodur, false, true, 0, 0},
    {"zova.black_zerivodur", Crossfade::Colour, true, true, 0x80108010u, 0xFF000000u},
    {"zova.white_zerivodur", Crossfade::Colour, true, true, 0x80EB80EBu, 0xFFFFFFFFu},
    {"zova.color_zerivodur", Crossfade::Colour, true, true, 0xAF775F77u, 0xFF3366CCu},
    {"zova.difference_zerivodur", Crossfade::Difference, false, false, 0, 0},
    {"zova.maximum_zerivodur", Crossfade::Maximum, false, false, 0, 0},
};

// The worked weights of a transition at progress tenths / 10.
inline const TenthWeights& Tenth(const TransitionCase& t, int tenths) {
    return t.throughColour ? kThroughColourTenths[tenths] : kCrossfadeTenths[tenths];
}

}  // namespace zova_test
