// The easing curves: BezierSpline's search and QuadraticSpline's parabola.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zova32.h"

namespace {

using Curve = double(ZOVA_CALL*)(double, double);

struct NamedCurve {
    const char* name;
    Curve curve;
};

const NamedCurve kCurves[] = {{"BezierSpline", BezierSpline},
                              {"QuadraticSpline", QuadraticSpline}};

// Smoothstep, the curve of BezierSpline for control 1/3.
double Smoothstep(double u) { return 3.0 * u * u - 2.0 * u * u * u; }

TEST(Curves, ArgumentsOutsideZeroToOneGiveExactlyZeroOrOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double belowZero[] = {-0.1, -1e-300, -1.0, -inf, nan, -nan};
    const double aboveOne[] = {1.2, 1.0 + 0x1p-52, 1e300, inf};
    for (const NamedCurve& c : kCurves) {
        for (double control : {0.0, 0.5, 1.0}) {
            for (double t : belowZero) {
                EXPECT_EQ(0.0, c.curve(t, control)) << c.name << "(" << t << ", " << control << ")";
            }
            for (double t : aboveOne) {
                EXPECT_EQ(1.0, c.curve(t, control)) << c.name << "(" << t << ", " << control << ")";
            }
        }
    }
}

TEST(Curves, HalfwayIsExactlyHalfForEveryControl) {
    for (const NamedCurve& c : kCurves) {
        for (double control : {0.0, 0.1, 1.0 / 3.0, 0.5, 0.7, 1.0}) {
            EXPECT_EQ(0.5, c.curve(0.5, control)) << c.name << " control " << control;
        }
    }
}

// The search moves u from 0.5 by 0.25, 0.125, ... and stops where X(u) lies
// within 0.0001 of t. Each case names the u it stops at, so the result is
// Y(u) of that u, close to the curve's value but not equal to it.
struct SearchCase {
    double t, control;
    double stopsAt;       // u where the search ends
    double approximately; // the curve's value to four places
};

TEST(BezierSpline, ReturnsYOfTheUWhereTheSearchStops) {
    const SearchCase cases[] = {
        {0.25, 0.5, 0.201904296875, 0.1058},
        {0.25, 1.0, 0.1031494140625, 0.0297},
        {0.75, 0.5, 0.798095703125, 0.8942},
        // X(u) = u for control 1/3: found at the second test.
        {0.25, 1.0 / 3.0, 0.25, 0.15625},
    };
    for (const SearchCase& c : cases) {
        const double y = BezierSpline(c.t, c.control);
        EXPECT_NEAR(c.approximately, y, 0.00005) << "t " << c.t << ", control " << c.control;
        EXPECT_NEAR(Smoothstep(c.stopsAt), y, 1e-12) << "t " << c.t << ", control " << c.control;
    }
    EXPECT_EQ(0.15625, BezierSpline(0.25, 1.0 / 3.0));
}

// X(u) is about 1.5u near 0, so for t = 0 the search halves u down to 2^-14,
// the first power of two with X(u) <= 0.0001: the ends are reached within the
// tolerance only, not exactly.
TEST(BezierSpline, EndsAreReachedWithinTheSearchTolerance) {
    const double u = 0x1p-14;
    const double nearZero = BezierSpline(0.0, 0.5);
    EXPECT_GT(nearZero, 0.0);
    EXPECT_NEAR(Smoothstep(u), nearZero, 1e-15);  // about 0.00000001

    const double nearOne = BezierSpline(1.0, 0.5);
    EXPECT_LT(nearOne, 1.0);
    EXPECT_NEAR(Smoothstep(1.0 - u), nearOne, 1e-12);  // about 0.99999999
}

// Control 0 is the straight line, since then X(u) = Y(u); control 1/3 is the
// smoothstep, since then X(u) = u and u lies within 0.0001 of t (Y's slope is
// at most 1.5). Larger controls ease in and out more strongly.
TEST(BezierSpline, ControlShapesTheCurve) {
    for (int i = 0; i <= 64; ++i) {
        const double t = i / 64.0;
        EXPECT_NEAR(t, BezierSpline(t, 0.0), 0.0001) << "t " << t;
        EXPECT_NEAR(Smoothstep(t), BezierSpline(t, 1.0 / 3.0), 0.00015) << "t " << t;
        double previous = 0.0;
        for (double control : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const double y = BezierSpline(t, control);
            EXPECT_GE(y, 0.0) << "t " << t << ", control " << control;
            EXPECT_LE(y, 1.0) << "t " << t << ", control " << control;
            if (i > 0) {
                EXPECT_GT(y, BezierSpline((i - 1) / 64.0, control))
                    << "rises at t " << t << ", control " << control;
            }
            // At t = 0 the search's resolution hides the difference.
            if (t > 0.0 && t < 0.5 && control > 0.0) {
                EXPECT_LT(y, previous) << "eases in more at t " << t << ", control " << control;
            }
            previous = y;
        }
    }
}

struct ValueCase {
    double t, control, expected;
};

TEST(QuadraticSpline, BlendsTheParabolaWithTheLine) {
    const ValueCase cases[] = {
        {0.25, 1.0, 0.125},  {0.25, 0.5, 0.1875}, {0.25, 0.0, 0.25},
        {0.75, 1.0, 0.875},  {0.75, 0.5, 0.8125}, {0.1, 1.0, 0.02},
        {0.9, 1.0, 0.98},    {0.0, 0.5, 0.0},     {1.0, 0.5, 1.0},
        {0.25, 2.0, 0.0},    {0.25, -1.0, 0.375},
    };
    for (const ValueCase& c : cases) {
        EXPECT_DOUBLE_EQ(c.expected, QuadraticSpline(c.t, c.control))
            << "t " << c.t << ", control " << c.control;
    }
}

}  // namespace
