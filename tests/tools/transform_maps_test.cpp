// The maps zova builds for Transform: the source point of each geometry and
// the bilinear taps of an entry, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "transform_maps.h"
#include "zova32.h"

namespace {

using zova_cli::BilinearEntry;
using zova_cli::BuildMap;
using zova_cli::MapGeometry;
using zova_cli::MapPoint;
using zova_cli::MapSettings;
using zova_cli::SourcePoint;

MapSettings Geometry(MapGeometry geometry) {
    MapSettings s;
    s.geometry = geometry;
    return s;
}

// On a 9 x 9 picture, centred on (4, 4) unless the case moves it.
TEST(TransformMaps, SourcePointOfEachGeometry) {
    MapSettings quarterTurn = Geometry(MapGeometry::Rotation);
    quarterTurn.angle = 90;
    MapSettings turnAboutTheCorner = Geometry(MapGeometry::Rotation);
    turnAboutTheCorner.angle = 180;
    turnAboutTheCorner.centreX = turnAboutTheCorner.centreY = 0;
    MapSettings zoomIn = Geometry(MapGeometry::Zoom);
    zoomIn.zoom = 2;
    MapSettings zoomOut = Geometry(MapGeometry::Zoom);
    zoomOut.zoom = 0.5;
    MapSettings ripple = Geometry(MapGeometry::Ripple);
    ripple.amplitude = 3;
    ripple.wavelength = 8;
    MapSettings lens = Geometry(MapGeometry::Lens);
    lens.radius = 100;  // 4.5 pixels
    lens.strength = 1;  // r_s = 4.5 (r / 4.5)^2
    const struct {
        const char* what;
        MapSettings settings;
        MapPoint out, source;
    } cases[] = {
        {"a quarter turn clockwise: the top left shows the bottom left", quarterTurn, {0, 0}, {0, 8}},
        {"a quarter turn: the top right shows the top left", quarterTurn, {8, 0}, {0, 0}},
        {"a half turn about the top left", turnAboutTheCorner, {1, 2}, {-1, -2}},
        {"zoom 2: half-way to the centre", zoomIn, {0, 2}, {2, 3}},
        {"zoom 0.5: twice as far out", zoomOut, {5, 4}, {6, 4}},
        {"ripple at a quarter wave: out by the amplitude", ripple, {6, 4}, {9, 4}},
        {"ripple at half a wave: in place", ripple, {4, 8}, {4, 8}},
        {"ripple at the centre", ripple, {4, 4}, {4, 4}},
        {"lens: 3 from the centre shows 2", lens, {4, 7}, {4, 6}},
        {"lens: beyond its radius in place", lens, {0, 0}, {0, 0}},
        {"lens: the centre", lens, {4, 4}, {4, 4}},
    };
    for (const auto& c : cases) {
        const MapPoint p = SourcePoint(c.settings, 9, 9, c.out);
        EXPECT_NEAR(c.source.x, p.x, 1e-9) << c.what;
        EXPECT_NEAR(c.source.y, p.y, 1e-9) << c.what;
    }
}

std::string Taps(const MapEntry& e) {
    std::string text = "alpha " + std::to_string(e.alpha) + ", source " +
                       std::to_string(e.sourceIndex) + ":";
    for (int t = 0; t < e.tapCount; ++t) {
        text += " " + std::to_string(e.taps[t].wordIndex) + "x" + std::to_string(e.taps[t].weight);
    }
    return text;
}

// In a frame of 4 x 3 words: word x of line y is index 4y + x.
TEST(TransformMaps, BilinearTaps) {
    const struct {
        double u, v;
        const char* taps;
    } cases[] = {
        {2, 1, "alpha 255, source 0: 6x16384"},
        // 0.75 x 0.5, 0.25 x 0.5, 0.75 x 0.5 and 0.25 x 0.5 of 16384.
        {1.25, 0.5, "alpha 255, source 0: 1x6144 2x2048 5x6144 6x2048"},
        {3, 2, "alpha 255, source 0: 11x16384"},
        // Within half a word of the edge the taps past it take the edge word.
        {-0.25, 0, "alpha 255, source 0: 0x4096 0x12288"},
        // 0.75 x 0.25, 0.25 x 0.25, 0.75 x 0.75, 0.25 x 0.75.
        {3.25, 1.75, "alpha 255, source 0: 7x3072 7x1024 11x9216 11x3072"},
        {-0.5, -0.5, "alpha 255, source 0: 0x4096 0x4096 0x4096 0x4096"},
        // Further out, nothing: transparent black.
        {-0.51, 1, "alpha 0, source 0:"},
        {3.5, 1, "alpha 0, source 0:"},
        {1, 2.5, "alpha 0, source 0:"},
        {std::nan(""), 1, "alpha 0, source 0:"},
        {1e300, 1, "alpha 0, source 0:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.taps, Taps(BilinearEntry(c.u, c.v, 4, 3))) << c.u << ", " << c.v;
    }
}

// Wherever the point falls, the weights come to 16384 exactly and each
// lies within 1.5 of 16384 times its share, the product of the point's
// distances from the words on the other side: the two line weights are
// rounded (half a unit each, at most one in all on the product) and the
// product once more.
TEST(TransformMaps, BilinearWeightsAddUpToUnity) {
    for (int i = 0; i <= 40; ++i) {
        for (int j = 0; j <= 40; ++j) {
            const double fx = i / 40.0 + 1e-7 * j, fy = j / 40.0 + 1e-7 * i;
            const double u = 1 + fx, v = 1 + fy;
            const MapEntry e = BilinearEntry(u, v, 4, 4);
            uint32_t sum = 0;
            for (int t = 0; t < e.tapCount; ++t) {
                const MapTap& tap = e.taps[t];
                sum += tap.weight;
                const int x = tap.wordIndex % 4, y = tap.wordIndex / 4;
                const double share = (1 - std::fabs(u - x)) * (1 - std::fabs(v - y));
                EXPECT_NEAR(share * ZOVA_UNITY, tap.weight, 1.5) << u << ", " << v << " tap " << t;
            }
            EXPECT_EQ(uint32_t(ZOVA_UNITY), sum) << u << ", " << v;
        }
    }
}

// A rotation by 0 takes every word from its own place, by 180 degrees from
// the place a half turn brings to it; a YU10 word stands for its pair.
TEST(TransformMaps, MapsOfWholeTurns) {
    const struct {
        double angle;
        uint32_t format, width;
        bool halfTurn;
    } cases[] = {
        {0, 0, 5, false},
        {0, ZOVA_FORMAT_YU10, 8, false},
        {180, 0, 5, true},
        {-180, 0, 5, true},
        {180, ZOVA_FORMAT_YU10, 8, true},
        {360, 0, 5, false},
    };
    const uint32_t height = 3;
    for (const auto& c : cases) {
        MapSettings settings;
        settings.angle = c.angle;
        const std::vector<MapEntry> map = BuildMap(settings, c.width, height, c.format);
        const uint32_t words = ZovaWordsPerLine(c.width, c.format);
        ASSERT_EQ(size_t(words) * height, map.size());
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < words; ++x) {
                const uint32_t from =
                    c.halfTurn ? (height - 1 - y) * words + (words - 1 - x) : y * words + x;
                EXPECT_EQ("alpha 255, source 0: " + std::to_string(from) + "x16384",
                          Taps(map[y * words + x]))
                    << c.angle << " degrees, format " << c.format << ", word " << x << " of line " << y;
            }
        }
    }
}

}  // namespace
