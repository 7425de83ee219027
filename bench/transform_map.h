// The map that Transform is timed with: a plain rotation of source[0] by a
// small angle about the frame's centre, sampled with four bilinear taps per
// word, as an effect that turns a picture would build it once and use it
// for every frame.
#pragma once

#include <cstddef>

#include "zova32.h"

namespace bench {

// The angle of the rotation, in degrees.
constexpr double kRotationDegrees = 3.0;

// Bytes of the map of a job's frame shape: one MapEntry per word.
size_t RotationMapBytes(const RenderJob& job);

// Fills `map` (RotationMapBytes(job) bytes) with the rotation map of the
// job's shape: every entry reads source[0] with four taps whose weights sum
// to 16384, every tap inside the frame; alpha 255. False when the frame has
// no words.
bool BuildRotationMap(const RenderJob& job, MapEntry* map);

}  // namespace bench
