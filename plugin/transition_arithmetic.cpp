/*
 * Turns a frame number into two field positions, and those into fixed-point blend weights and
 * colours for a job. Positions come from PositionsOf or ProgressivePositions, are exchanged by the
 * caller where ExchangesFields says so, and then go to SetTransitionWeights. TransitionKernel
 * picks the kernel that goes with the same index. Nothing is kept between calls.
 */
#include "transition_arithmetic.h"

#include "host_record.h"

namespace zerivodur {

namespace {

constexpr uint32_t kBlackBgra = 0xFF000000u;
constexpr uint32_t kWhiteBgra = 0xFFFFFFFFu;

// Adding 0.5 before the truncating cast rounds a non-negative product to the nearest integer.
int32_t Weight(double fraction) { return int32_t(ZOVA_UNITY * fraction + 0.5); }

}  // namespace

FieldPositions ProgressivePositions(double t) {
    // Written as a negated test because a comparison with NaN is false, so NaN also ends up as 0.
    if (!(t >= 0.0)) t = 0.0;
    return {{t, t}};
}

FieldPositions PositionsOf(int32_t position, int32_t duration, uint32_t hostFlags) {
    // A transition of no length stays at its start: nothing to divide by.
    if (duration <= 0) return ProgressivePositions(0.0);
    FieldPositions p = ProgressivePositions(double(position) / duration);
    if (hostFlags & kSecondFieldLater) {
        // Frame 5 of 10 puts the fields at 0.5 and 0.55; frame 10 of 10 would give 1.05, hence the
        // cap.
        p.t[1] = (position + 0.5) / duration;
        if (p.t[1] > 1.0) p.t[1] = 1.0;
    }
    return p;
}

bool ExchangesFields(uint32_t width, uint32_t height, uint32_t hostFlags) {
    const bool pal = VideoSystem(width, height) == 2;
    const bool inverted = (hostFlags & kInvertFieldOrder) != 0;
    // Works as an exclusive or: the flag reverses whichever order the frame size implies.
    return pal != inverted;
}

// The three colour rows share one kernel and differ only in the colour that SetTransitionWeights
// stores.
KernelProc TransitionKernel(int32_t index) {
    switch (index) {
        case kZerivodur: return Zerivodur;
        case kBlack:
        case kWhite:
        case kColour: return ColorCrossfade;
        case kDifference: return DifferenceCrossfade;
        case kMaximum: return MaximumCrossfade;
    }
    return nullptr;
}

void SetTransitionWeights(int32_t index, const FieldPositions& positions,
                          const FrameParameters& parameters, RenderJob* job) {
    if (index < kZerivodur || index > kMaximum) return;
    const double s = parameters.smoothing * 0.01;
    const bool throughColour = index == kBlack || index == kWhite || index == kColour;
    for (int f = 0; f < 2; ++f) {
        const double t = positions.t[f];
        if (throughColour) {
            // First half: source[0] into the colour; second half: the colour
            // into source[1]. The curve is 0 below 0 and 1 above 1.
            const int32_t a = Weight(1.0 - BezierSpline(2.0 * t, s));
            // At t = 0.25 the curve is read at -0.5 here, so source[1] has no weight yet; at t =
            // 0.75 it is read at 0.5.
            const int32_t b = Weight(BezierSpline(2.0 * t - 1.0, s));
            job->weightA[f] = a < 0 ? 0 : a;
            job->weightB[f] = b < 0 ? 0 : b;
            // Taking the remainder, not a third rounded value, makes the weights add up to exactly
            // ZOVA_UNITY.
            job->weightColour[f] = ZOVA_UNITY - job->weightA[f] - job->weightB[f];
        } else {
            job->weightA[f] = Weight(BezierSpline(1.0 - t, s));
            job->weightB[f] = ZOVA_UNITY - job->weightA[f];
        }
    }

    // Rows without a colour keep 0, which is still converted and stored below.
    uint32_t colour[2] = {0, 0};
    switch (index) {
        case kBlack: colour[0] = colour[1] = kBlackBgra; break;
        case kWhite: colour[0] = colour[1] = kWhiteBgra; break;
        case kColour: colour[0] = parameters.colour[0], colour[1] = parameters.colour[1]; break;
    }
    for (int f = 0; f < 2; ++f) {
        if (job->format == ZOVA_FORMAT_YU10) {
            RGB2YUVPixel(&job->colour[f], &colour[f]);
        } else {
            job->colour[f] = colour[f];
        }
    }
}

}  // namespace zerivodur
