// The two test pictures of the demo: colour bars over a grey and a hue ramp,
// and coloured rings over a checkerboard. Both are made with integer
// arithmetic only, so every build draws the same pixels.
#pragma once

#include <cstdint>

#include "picture.h"

namespace zova_generators {

// Seven 75% bars (white, yellow, cyan, green, magenta, red, blue) over the
// top two thirds, a black-to-white ramp and a full-saturation hue sweep
// below them, the bands parted by black lines.
zova_cli::Picture ColourBars(uint32_t width, uint32_t height);

// A checkerboard of a deep blue and an orange, and over it seven concentric
// rings whose hue turns around the colour circle from the centre outward.
zova_cli::Picture Rings(uint32_t width, uint32_t height);

}  // namespace zova_generators
