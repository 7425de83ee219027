// The 16-bit and float lines lane by lane, on any processor.
#include <cmath>

#include "deep_lines.h"

namespace zova_editor {
namespace scalar {

namespace {

inline float Stored(float v, float) { return v; }
// Nearest, ties to even (the processor's rounding, as the vector conversion
// does it), then the 16-bit range.
inline uint16_t Stored(float v, uint16_t) {
    const float r = std::nearbyint(v);
    return uint16_t(r < 0.0f ? 0.0f : r > 65535.0f ? 65535.0f : r);
}

template <typename T>
void MixLine(const DeepWeights& w, const T* a, const T* b, T* out, uint32_t pixels, uint32_t channels) {
    const bool hasAlpha = channels == 4;
    for (uint32_t p = 0; p < pixels; ++p) {
        for (uint32_t k = 0; k < channels; ++k) {
            const size_t i = size_t(p) * channels + k;
            out[i] = Stored(DeepLane(w, float(a[i]), float(b[i]), k, hasAlpha && k == 3), T());
        }
    }
}

}  // namespace

void MixFloatLine(const DeepWeights& w, const float* a, const float* b, float* out,
                  uint32_t pixels, uint32_t channels) {
    MixLine(w, a, b, out, pixels, channels);
}

void MixShortLine(const DeepWeights& w, const uint16_t* a, const uint16_t* b, uint16_t* out,
                  uint32_t pixels, uint32_t channels) {
    MixLine(w, a, b, out, pixels, channels);
}

}  // namespace scalar
}  // namespace zova_editor
