// The 16-bit and float lines lane by lane, on any processor.
#include <cmath>

#include "deep_lines.h"

namespace zova_editor {
namespace scalar {

void MixFloatLine(const DeepWeights& w, const float* a, const float* b, float* out,
                  uint32_t pixels, uint32_t channels) {
    const bool hasAlpha = channels == 4;
    for (uint32_t p = 0; p < pixels; ++p) {
        for (uint32_t k = 0; k < channels; ++k) {
            const size_t i = size_t(p) * channels + k;
            out[i] = DeepLane(w, a[i], b[i], k, hasAlpha && k == 3);
        }
    }
}

void MixShortLine(const DeepWeights& w, const uint16_t* a, const uint16_t* b, uint16_t* out,
                  uint32_t pixels, uint32_t channels) {
    const bool hasAlpha = channels == 4;
    for (uint32_t p = 0; p < pixels; ++p) {
        for (uint32_t k = 0; k < channels; ++k) {
            const size_t i = size_t(p) * channels + k;
            // Nearest, ties to even (the processor's rounding, as the vector
            // conversion does it), then the 16-bit range.
            const float v = std::nearbyint(DeepLane(w, float(a[i]), float(b[i]), k, hasAlpha && k == 3));
            out[i] = uint16_t(v < 0.0f ? 0.0f : v > 65535.0f ? 65535.0f : v);
        }
    }
}

}  // namespace scalar
}  // namespace zova_editor
