// Maps for the Transform kernel from a few geometries: for each output
// pixel the point of the source it shows, sampled with bilinear taps. The
// tool builds the MapEntry records the kernel reads (zova32.h).
#pragma once

#include <cstdint>
#include <vector>

#include "zova32.h"

namespace zova_cli {

enum class MapGeometry { Rotation, Ripple, Zoom, Lens };

struct MapSettings {
    MapGeometry geometry = MapGeometry::Rotation;
    double angle = 30;        // rotation: degrees, clockwise on screen
    double zoom = 2;          // zoom: magnification, below 1 a shrink
    double amplitude = 4;     // ripple: pixels of displacement
    double wavelength = 32;   // ripple: pixels from crest to crest
    double radius = 50;       // lens: per cent of half the shorter side
    double strength = 0.5;    // lens: -1..1, above 0 a bulge, below a pinch
    double centreX = 50, centreY = 50;  // per cent of the width and height
};

// A point in pixels of the picture: pixel (x, y) is centred on x, y.
struct MapPoint {
    double x, y;
};

// The point of the source that the output pixel at `out` shows, in a
// picture of width x height pixels. The centre lies at centreX per cent of
// width - 1 and centreY per cent of height - 1, so 50, 50 is the middle.
//  rotation: out is the source turned about the centre by angle;
//  zoom:     source = centre + (out - centre) / zoom;
//  ripple:   moved along the line from the centre by
//            amplitude * sin(2 pi r / wavelength), r its distance from it;
//  lens:     within R = radius % of half the shorter side, a point at
//            distance r shows the one at R (r / R)^(2^strength).
MapPoint SourcePoint(const MapSettings& settings, uint32_t width, uint32_t height, MapPoint out);

// The entry that samples the frame of `words` x `height` words at (u, v),
// counted in words (word x of line y centred on x, y): up to four taps at
// the words around it, 16384 in all, those of weight 0 left out and those
// past the frame's edge moved onto it. Outside the frame's area, more than
// half a word beyond its edge words, no tap and alpha 0.
MapEntry BilinearEntry(double u, double v, uint32_t words, uint32_t height);

// One entry for every word of the frame, in frame order. A YU10 word stands
// for its pixel pair: it is placed at the pair's middle and its taps take
// whole pairs.
std::vector<MapEntry> BuildMap(const MapSettings& settings, uint32_t width, uint32_t height,
                               uint32_t format);

}  // namespace zova_cli
