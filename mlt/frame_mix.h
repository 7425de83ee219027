// The mix of one MLT frame, apart from MLT, by the editor plug-ins' shared
// functions (editor/mix.h): the engine's crossfade lines in the lane
// arithmetic of its MMX path (Maximum has only its plain one) on every
// pixel, in MLT's packed 4:2:2 (bytes Y0 U Y1 V, two pixels a word, all
// four bytes colour) and in its RGBA (bytes R G B A, one pixel a word),
// where the alpha byte takes the editors' rule, MixedAlpha. The frames are
// cut into bands that can run on threads of their own: a 4:2:2 frame, which
// has no gap between its lines, as one run of words; an RGBA frame by
// lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crossfade/family.h"
#include "mix.h"
#include "transition_arithmetic.h"

namespace zova_mlt {

// The layouts of the frames a transition mixes natively.
enum class Layout { Yuv422, Rgba };

// What one frame is mixed with: the engine's crossfade, the weights of its
// frame (progressive: one set for every line) and the colour word in the
// frame's own byte order (4:2:2: Y, U, Y, V; RGBA: R, G, B, A).
struct FrameMix {
    zova::Crossfade kind;
    int32_t weightA, weightB, weightColour;
    uint32_t colour;
};

// The mix of transition `index` (a row of the effect table, 1 to 6) at
// `progress` with `parameters` (their colour in field 0, bytes blue, green,
// red, alpha), for a frame of `layout`: the weights of the transition
// arithmetic, and the colour converted to Y'CbCr by the engine's own
// RGB2YUVPixel for 4:2:2.
FrameMix FrameMixOf(int32_t index, double progress, const zerivodur::FrameParameters& parameters,
                    Layout layout);

// The editors' alpha rule for one pair of alpha bytes under the frame's
// weights (wC only through a colour).
uint32_t MixedAlpha(const FrameMix& mix, uint32_t alphaA, uint32_t alphaB);

// Words [first, end) of 4:2:2 frames a and b mixed into out, every word by
// the crossfade. out may be a or b.
void MixWords(const FrameMix& mix, const uint32_t* a, const uint32_t* b, uint32_t* out,
              size_t first, size_t end);

// Lines [firstLine, lineEnd) of RGBA frames of width x height pixels mixed
// into out: R, G, B by the crossfade, A by MixedAlpha. out may be a or b.
void MixRgbaLines(const FrameMix& mix, uint32_t width, uint32_t height, const uint32_t* a,
                  const uint32_t* b, uint32_t* out, uint32_t firstLine, uint32_t lineEnd);

// The alpha planes of two 4:2:2 frames, bytes [first, end), into out (which
// may be a or b): MixedAlpha of each pair of bytes; a null plane counts as
// opaque (255 everywhere).
void MixAlphaPlane(const FrameMix& mix, const uint8_t* a, const uint8_t* b, uint8_t* out,
                   size_t first, size_t end);

// Band `band` of `bands` of a run of `count` items, in whole pairs: [first,
// end), first even; the bands cover the run in order and none is empty
// unless the run is shorter than the bands.
struct Band {
    size_t first, end;
};
Band BandOf(size_t count, int band, int bands);

}  // namespace zova_mlt
