/*
 * Turns a host's fractional settings into the integers the transition arithmetic takes, and builds
 * the job that carries a frame's weights and colours. Colours are packed as BGRA words first, go
 * through the weight setting in that form, and are swapped to RGBA at the very end.
 */
#include "parameters.h"

#include <cmath>
#include <cstring>

#include "effect_table.h"

namespace zova_editor {

namespace {

// v taken into 0..1; not a number gives 0.
double UnitInterval(double v) {
    // Negated so that a NaN, which fails every comparison, is caught here and never reaches
    // lround.
    if (!(v >= 0.0)) return 0.0;
    return v > 1.0 ? 1.0 : v;
}

uint32_t ByteOf(float value) { return uint32_t(std::lround(255.0 * UnitInterval(value))); }

// A byte of the parameter table's default colour (rows 1 to 3: red, green,
// blue) as a frei0r colour value.
float DefaultOf(int row) { return float(zerivodur::kParameterDefault[row] / 255.0); }

}  // namespace

Parameters DefaultParameters() {
    return {0.0, zerivodur::kDefaultSmoothing / 100.0, {DefaultOf(1), DefaultOf(2), DefaultOf(3)}};
}

int32_t SmoothingOf(double smoothing) { return int32_t(std::lround(100.0 * UnitInterval(smoothing))); }

uint32_t ColourWordOf(const Colour& colour) {
    return 0xFF000000u | ByteOf(colour.r) << 16 | ByteOf(colour.g) << 8 | ByteOf(colour.b);
}

zerivodur::FrameParameters FrameParametersOf(const Parameters& parameters) {
    const uint32_t colour = ColourWordOf(parameters.colour);
    return {SmoothingOf(parameters.smoothing), {colour, colour}};
}

// Swaps bytes 0 and 2 and keeps green and alpha: 0xFF102030 becomes 0xFF302010. A second call
// undoes the first.
uint32_t InPluginOrder(uint32_t bgra) {
    return (bgra & 0xFF00FF00u) | (bgra & 0xFFu) << 16 | (bgra >> 16 & 0xFFu);
}

zova::Crossfade CrossfadeOf(int32_t index) {
    switch (index) {
        case zerivodur::kBlack:
        case zerivodur::kWhite:
        case zerivodur::kColour: return zova::Crossfade::Colour;
        case zerivodur::kDifference: return zova::Crossfade::Difference;
        case zerivodur::kMaximum: return zova::Crossfade::Maximum;
    }
    return zova::Crossfade::Zerivodur;
}

RenderJob EditorFrameOf(int32_t index, const Parameters& parameters) {
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    // Clearing comes first, since it would wipe the weights and colours set below.
    zerivodur::SetTransitionWeights(index, zerivodur::ProgressivePositions(parameters.progress),
                                    FrameParametersOf(parameters), &job);
    // Runs once, after the colours are in the job.
    for (uint32_t& colour : job.colour) colour = InPluginOrder(colour);
    return job;
}

}  // namespace zova_editor
