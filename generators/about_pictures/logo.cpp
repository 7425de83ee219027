// The logo: a square pyramid with a red, a green, a blue and a yellow side,
// turning about its upright axis, tilted towards the viewer and seen in
// perspective. Each side is lit by one light from the upper left (Lambert's
// law over an ambient share); the pyramid is convex, so the sides that face
// the viewer never overlap and each sample of a pixel belongs to at most one.
#include <cmath>

#include "art.h"

namespace about_pictures {

namespace {

struct Vec {
    double x, y, z;
};

Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Unit(Vec a) {
    const double n = std::sqrt(Dot(a, a));
    return {a.x / n, a.y / n, a.z / n};
}

struct Colour {
    double r, g, b;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kTilt = 24.0 * kPi / 180.0;  // towards the viewer, so the top is seen
constexpr double kCamera = 5.0;               // distance of the eye from the pyramid's centre
constexpr double kAmbient = 0.28;
constexpr int kSamplesPerSide = 8;            // 8 x 8 samples a pixel

const Colour kSideColours[4] = {{232, 58, 48}, {52, 188, 82}, {46, 112, 236}, {246, 204, 40}};

// Base corners in turning order, then the apex; the centre of the pyramid's
// bounding sphere is the origin.
const Vec kCorners[5] = {{-1, -0.62, -1}, {1, -0.62, -1}, {1, -0.62, 1}, {-1, -0.62, 1}, {0, 0.98, 0}};

Vec Turn(Vec v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const Vec turned = {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
    const double ct = std::cos(kTilt), st = std::sin(kTilt);
    return {turned.x, ct * turned.y - st * turned.z, st * turned.y + ct * turned.z};
}

struct ScreenPoint {
    double x, y;
};

// Perspective from the eye at (0, 0, kCamera) looking down -z; the scale
// keeps the bounding sphere inside the frame with a pixel to spare.
ScreenPoint Project(Vec v) {
    double radius2 = 0;
    for (const Vec& c : kCorners) radius2 = std::fmax(radius2, Dot(c, c));
    const double radius = std::sqrt(radius2);
    const double half = kLogoSize / 2.0;
    const double focal = (half - 1.0) * std::sqrt(kCamera * kCamera - radius * radius) / radius;
    const double depth = kCamera - v.z;
    return {half + focal * v.x / depth, half - focal * v.y / depth};
}

struct Side {
    ScreenPoint a, b, c;
    double area;  // twice the signed area of the projected triangle
    Colour colour;
};

double Edge(ScreenPoint p, ScreenPoint q, ScreenPoint r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); }

bool Inside(const Side& side, ScreenPoint p) {
    const double w0 = Edge(side.b, side.c, p), w1 = Edge(side.c, side.a, p), w2 = Edge(side.a, side.b, p);
    return side.area > 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0) : (w0 <= 0 && w1 <= 0 && w2 <= 0);
}

uint32_t Channel(double sum) {
    const double v = std::floor(sum / (kSamplesPerSide * kSamplesPerSide) + 0.5);
    return v < 0 ? 0 : v > 255 ? 255 : uint32_t(v);
}

}  // namespace

std::vector<uint32_t> DrawLogoFrame(uint32_t index) {
    const double angle = 2.0 * kPi * index / kLogoFrames;
    const Vec light = Unit({-0.55, 0.75, 0.65});
    const Vec eye = {0, 0, kCamera};
    Vec turned[5];
    for (int i = 0; i < 5; ++i) turned[i] = Turn(kCorners[i], angle);

    Side sides[4];
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec a = turned[i], b = turned[(i + 1) % 4], apex = turned[4];
        const Vec normal = Unit(Cross(Sub(apex, a), Sub(b, a)));
        if (Dot(normal, Sub(eye, a)) <= 0) continue;  // faces away
        const double lit = kAmbient + (1 - kAmbient) * std::fmax(0.0, Dot(normal, light));
        const Colour base = kSideColours[i];
        Side& side = sides[shown++];
        side = {Project(a), Project(b), Project(apex), 0, {base.r * lit, base.g * lit, base.b * lit}};
        side.area = Edge(side.a, side.b, side.c);
    }

    std::vector<uint32_t> frame(kLogoSize * kLogoSize, 0);
    for (uint32_t y = 0; y < kLogoSize; ++y) {
        for (uint32_t x = 0; x < kLogoSize; ++x) {
            Colour sum = {0, 0, 0};
            bool covered = false;
            for (int sy = 0; sy < kSamplesPerSide; ++sy) {
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    const ScreenPoint p = {x + (sx + 0.5) / kSamplesPerSide, y + (sy + 0.5) / kSamplesPerSide};
                    for (int s = 0; s < shown; ++s) {
                        if (!Inside(sides[s], p)) continue;
                        sum = {sum.r + sides[s].colour.r, sum.g + sides[s].colour.g, sum.b + sides[s].colour.b};
                        covered = true;
                        break;
                    }
                }
            }
            if (covered) {
                frame[y * kLogoSize + x] = 0xFF000000u | Channel(sum.r) << 16 | Channel(sum.g) << 8 | Channel(sum.b);
            }
        }
    }
    return frame;
}

}  // namespace about_pictures
