// The parameters of a frei0r transition, as the host sets them, and what
// the transition arithmetic makes of them: Smoothing and the colour. A value
// that is not a number or lies outside its range is clamped; none can fail.
#pragma once

#include <cstdint>

#include "crossfade/family.h"
#include "transition_arithmetic.h"
#include "zova32.h"

namespace zova_editor {

// The colour parameter: red, green, blue in 0 to 1, as frei0r passes them.
struct Colour {
    float r, g, b;
};

struct Parameters {
    double progress;   // the transition's position, 0 at its start, 1 at its end
    double smoothing;  // 0 to 1: Smoothing is 100 times it
    Colour colour;     // Color Zerivodur only
};

// progress 0; the Smoothing and colour of the parameter table (50; 128,
// 128, 128 as bytes).
Parameters DefaultParameters();

// round(100 x smoothing), the smoothing taken into 0..1 first.
int32_t SmoothingOf(double smoothing);

// round(255 x value) of each of red, green and blue, limited to 0..255, as
// one BGRA word with alpha 255.
uint32_t ColourWordOf(const Colour& colour);

// Smoothing and both field colours for the transition arithmetic.
zerivodur::FrameParameters FrameParametersOf(const Parameters& parameters);

// The engine's crossfade that carries transition `index` (a row of the
// effect table, 1 to 6); Zerivodur's for any other index.
zova::Crossfade CrossfadeOf(int32_t index);

// A progressive frame of transition `index` (1 to 6): a job with only the
// weights and both field colours set, the colours in the plug-ins' byte
// order; every other field is 0.
RenderJob EditorFrameOf(int32_t index, const Parameters& parameters);

// A pixel word of the transition arithmetic (bytes blue, green, red, alpha)
// in the plug-ins' byte order, RGBA8888 (red, green, blue, alpha).
uint32_t InPluginOrder(uint32_t bgra);

}  // namespace zova_editor
