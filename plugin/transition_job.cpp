#include "transition_job.h"

#include <cstring>
#include <utility>

#include "effect_table.h"
#include "param_block.h"

namespace zerivodur {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Keyframe times of the colour channels are thousandths of the transition;
// the Smoothing channel is looked up at the field position itself.
constexpr double kColourTimeScale = 1000.0;

// Byte of the field colour that each colour channel (2, 3, 4) sets.
constexpr int kColourShift[3] = {16, 8, 0};  // red, green, blue

}  // namespace

FrameParameters ReadFrameParameters(const ParamWords& block, const FieldPositions& positions) {
    FrameParameters out = {kDefaultSmoothing, {kOpaque, kOpaque}};
    // Colours the block does not set keep the parameter table's defaults.
    for (int c = 0; c < 3; ++c) {
        for (uint32_t& colour : out.colour) {
            colour |= uint32_t(kParameterDefault[1 + c] & 0xFF) << kColourShift[c];
        }
    }
    ChannelReader reader(block.words, block.count);
    Channel channel;
    for (int k = 1; reader.Next(&channel); ++k) {
        if (k == 1) {
            uint32_t cursor = 0;
            int32_t smoothing;
            if (LookUp(channel, positions.t[0], &cursor, &smoothing)) out.smoothing = smoothing;
        } else if (k <= 4) {
            const int shift = kColourShift[k - 2];
            const double t0 = kColourTimeScale * positions.t[0];
            const double t1 = kColourTimeScale * positions.t[1];
            uint32_t cursor = 0;
            int32_t value[2];
            if (!LookUp(channel, t0, &cursor, &value[0])) continue;
            if (t1 < t0) cursor = 0;  // field 1 goes on from field 0's point only forward
            LookUp(channel, t1, &cursor, &value[1]);
            for (int f = 0; f < 2; ++f) {
                out.colour[f] = (out.colour[f] & ~(0xFFu << shift)) |
                                (uint32_t(value[f]) & 0xFF) << shift;
            }
        }
        // Channels after the fourth are stepped over.
    }
    return out;
}

KernelProc BuildTransitionJob(const HostRecord& record, int32_t index, const ParamWords& block,
                              RenderJob* job) {
    const KernelProc kernel = TransitionKernel(index);
    if (kernel == nullptr) return nullptr;

    FieldPositions positions = PositionsOf(record.position, record.duration, record.hostFlags);
    const bool exchange = ExchangesFields(record.frameWidth, record.frameHeight, record.hostFlags);
    const FrameParameters parameters = ReadFrameParameters(block, positions);
    if (exchange) std::swap(positions.t[0], positions.t[1]);

    std::memset(job, 0, sizeof *job);
    job->width = record.frameWidth;
    job->height = record.frameHeight;
    std::memcpy(&job->format, static_cast<const uint8_t*>(record.formatHeader) + kFormatTagOffset,
                sizeof job->format);
    job->dest = record.destFrame;
    job->source[0] = record.frame.sourceA;
    job->source[1] = record.frame.sourceB;
    SetTransitionWeights(index, positions, parameters, job);
    return kernel;
}

}  // namespace zerivodur
