// Easing curves that turn the linear progress of a transition into a
// smoothed one. Double precision throughout.
#include <cmath>

#include "zova32.h"

namespace {

// The cubic Bezier from (0, 0) to (1, 1) with inner control points
// (control, 0) and (1 - control, 1), at curve parameter u.
double BezierX(double u, double control) {
    const double v = 1.0 - u;
    return 3.0 * control * u * v * v + 3.0 * (1.0 - control) * u * u * v + u * u * u;
}

double BezierY(double u) { return 3.0 * u * u - 2.0 * u * u * u; }

}  // namespace

extern "C" {

// y(t) of the curve: a binary search for the u whose X(u) lies within 0.0001
// of t, starting at u = 0.5 with a first move of 0.25, then Y(u).
double ZOVA_CALL BezierSpline(double t, double control) {
    if (!(t >= 0.0)) return 0.0;  // below 0, or not a number
    if (t > 1.0) return 1.0;
    double u = 0.5;
    for (double step = 0.25; step != 0.0; step *= 0.5) {
        const double f = BezierX(u, control) - t;
        if (f < -0.0001) {
            u += step;
        } else if (f > 0.0001) {
            u -= step;
        } else {
            break;
        }
    }
    return BezierY(u);
}

// A two-piece parabola, 2t^2 then 1 - 2(1 - t)^2, blended with the straight
// line by `control`.
double ZOVA_CALL QuadraticSpline(double t, double control) {
    if (!(t >= 0.0)) return 0.0;
    if (t > 1.0) return 1.0;
    const double q = t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
    return control * q + (1.0 - control) * t;
}

}  // extern "C"
