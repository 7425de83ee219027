#include "transform_map.h"

#include <cmath>
#include <cstdint>

namespace bench {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A tap coordinate in one direction: the word or line below a position
// clamped to 0..last, the one after it (the same at the last), and the
// fraction between them in 1/128.
struct Axis {
    int32_t low, high;
    int32_t fraction;  // 0..128
};

Axis AxisAt(double position, int32_t last) {
    if (position < 0.0) position = 0.0;
    if (position > double(last)) position = double(last);
    Axis axis;
    axis.low = int32_t(std::floor(position));
    axis.high = axis.low < last ? axis.low + 1 : last;
    axis.fraction = int32_t(std::lround((position - axis.low) * 128.0));
    return axis;
}

void SetTap(MapTap* tap, int32_t wordIndex, uint32_t weight) {
    tap->wordIndex = wordIndex;
    tap->weight = uint16_t(weight);
}

}  // namespace

size_t RotationMapBytes(const RenderJob& job) {
    return size_t(ZovaWordsPerLine(job.width, job.format)) * job.height * sizeof(MapEntry);
}

bool BuildRotationMap(const RenderJob& job, MapEntry* map) {
    const int32_t words = int32_t(ZovaWordsPerLine(job.width, job.format));
    const int32_t lines = int32_t(job.height);
    if (words <= 0 || lines <= 0) return false;
    // A YU10 word holds two pixels: the rotation is made in pixels, about
    // each word's centre, and its result taken back to words.
    const double pixelsPerWord = job.format == ZOVA_FORMAT_YU10 ? 2.0 : 1.0;
    const double wordCentre = (pixelsPerWord - 1.0) / 2.0;
    const double centreX = (double(job.width) - 1.0) / 2.0;
    const double centreY = (double(lines) - 1.0) / 2.0;
    const double c = std::cos(kRotationDegrees * kPi / 180.0);
    const double s = std::sin(kRotationDegrees * kPi / 180.0);

    MapEntry* entry = map;
    for (int32_t y = 0; y < lines; ++y) {
        for (int32_t x = 0; x < words; ++x, ++entry) {
            // The source point that the output point comes from: the output
            // turned back by the angle.
            const double dx = x * pixelsPerWord + wordCentre - centreX, dy = y - centreY;
            const double sourceX = centreX + c * dx + s * dy;
            const double sourceY = centreY - s * dx + c * dy;
            const Axis ax = AxisAt((sourceX - wordCentre) / pixelsPerWord, words - 1);
            const Axis ay = AxisAt(sourceY, lines - 1);
            // Products of the two fractions in 1/128: they sum to 16384.
            const uint32_t left = uint32_t(128 - ax.fraction), right = uint32_t(ax.fraction);
            const uint32_t top = uint32_t(128 - ay.fraction), bottom = uint32_t(ay.fraction);
            entry->alpha = 255;
            entry->sourceIndex = 0;
            entry->tapCount = 4;
            SetTap(&entry->taps[0], ay.low * words + ax.low, left * top);
            SetTap(&entry->taps[1], ay.low * words + ax.high, right * top);
            SetTap(&entry->taps[2], ay.high * words + ax.low, left * bottom);
            SetTap(&entry->taps[3], ay.high * words + ax.high, right * bottom);
        }
    }
    return true;
}

}  // namespace bench
