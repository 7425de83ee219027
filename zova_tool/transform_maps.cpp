#include "transform_maps.h"

#include <algorithm>
#include <cmath>

namespace zova_cli {

namespace {

constexpr double kPi = 3.14159265358979323846;

// round(fraction * 16384), for fraction in 0..1.
int32_t FixedPoint(double fraction) { return int32_t(std::floor(fraction * ZOVA_UNITY + 0.5)); }

}  // namespace

MapPoint SourcePoint(const MapSettings& s, uint32_t width, uint32_t height, MapPoint out) {
    const double cx = s.centreX / 100 * (double(width) - 1);
    const double cy = s.centreY / 100 * (double(height) - 1);
    const double dx = out.x - cx, dy = out.y - cy;
    switch (s.geometry) {
        case MapGeometry::Rotation: {
            // The inverse turn: the source point that the turn brings to `out`.
            const double turn = s.angle * (kPi / 180);
            const double c = std::cos(turn), n = std::sin(turn);
            return {cx + dx * c + dy * n, cy - dx * n + dy * c};
        }
        case MapGeometry::Zoom:
            return {cx + dx / s.zoom, cy + dy / s.zoom};
        case MapGeometry::Ripple: {
            const double r = std::hypot(dx, dy);
            if (r == 0) return out;
            const double k = s.amplitude * std::sin(2 * kPi * r / s.wavelength) / r;
            return {out.x + dx * k, out.y + dy * k};
        }
        case MapGeometry::Lens: {
            const double lens = s.radius / 100 * std::min(width, height) / 2;
            const double r = std::hypot(dx, dy);
            if (r >= lens) return out;
            if (r == 0) return {cx, cy};
            const double k = lens * std::pow(r / lens, std::exp2(s.strength)) / r;
            return {cx + dx * k, cy + dy * k};
        }
    }
    return out;
}

MapEntry BilinearEntry(double u, double v, uint32_t words, uint32_t height) {
    MapEntry entry = {};
    // Outside the area the frame's words cover there is nothing to show (a
    // NaN fails the test too).
    if (!(u >= -0.5 && u < words - 0.5 && v >= -0.5 && v < height - 0.5)) return entry;
    const int64_t x0 = int64_t(std::floor(u)), y0 = int64_t(std::floor(v));
    const int32_t wx1 = FixedPoint(u - double(x0)), wy1 = FixedPoint(v - double(y0));
    // The product of the two line weights, rounded once; the other three
    // taps make up the sums of each line and column, so the four come to
    // 16384 exactly and none falls below 0.
    const int32_t w11 = (wx1 * wy1 + ZOVA_UNITY / 2) >> 14;
    const struct {
        int64_t x, y;
        int32_t weight;
    } taps[4] = {
        {x0, y0, ZOVA_UNITY - wx1 - wy1 + w11},
        {x0 + 1, y0, wx1 - w11},
        {x0, y0 + 1, wy1 - w11},
        {x0 + 1, y0 + 1, w11},
    };
    for (const auto& tap : taps) {
        if (tap.weight == 0) continue;
        // Within half a word of the edge a tap past it takes the edge word.
        const int64_t x = std::clamp<int64_t>(tap.x, 0, words - 1);
        const int64_t y = std::clamp<int64_t>(tap.y, 0, height - 1);
        MapTap& t = entry.taps[entry.tapCount++];
        t.wordIndex = int32_t(y * words + x);
        t.weight = uint16_t(tap.weight);
    }
    entry.alpha = 255;
    return entry;
}

std::vector<MapEntry> BuildMap(const MapSettings& settings, uint32_t width, uint32_t height,
                               uint32_t format) {
    const bool yu10 = format == ZOVA_FORMAT_YU10;
    const uint32_t words = ZovaWordsPerLine(width, format);
    std::vector<MapEntry> map(size_t(words) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < words; ++x) {
            const MapPoint out = {yu10 ? 2.0 * x + 0.5 : double(x), double(y)};
            const MapPoint from = SourcePoint(settings, width, height, out);
            map[size_t(y) * words + x] =
                BilinearEntry(yu10 ? (from.x - 0.5) / 2 : from.x, from.y, words, height);
        }
    }
    return map;
}

}  // namespace zova_cli
