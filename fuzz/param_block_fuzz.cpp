// Any bytes of any size as the host's parameter block, looked up at the
// positions of any record: the reader reads none of it past its last whole
// word (placed against a no-access page), every channel it gives lies in
// the block, every value lies between the channel's own values, a look-up
// that goes on from an earlier, smaller position gives what a fresh one
// gives, and the transition's colours stay opaque.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "guarded_frame.h"
#include "param_block.h"
#include "transition_job.h"

namespace {

using namespace zerivodur;

[[noreturn]] void Finding(const char* what, double t) {
    std::fprintf(stderr, "FINDING: %s (position %g)\n", what, t);
    std::abort();
}

void CheckChannel(const Channel& channel, const double (&times)[6]) {
    int32_t low = std::numeric_limits<int32_t>::max(), high = std::numeric_limits<int32_t>::min();
    for (uint32_t i = 0; i < channel.count; ++i) {
        low = std::min(low, channel.points[2 * i + 1]);
        high = std::max(high, channel.points[2 * i + 1]);
    }
    for (double t : times) {
        uint32_t cursor = 0;
        int32_t value = 0;
        const bool found = LookUp(channel, t, &cursor, &value);
        if (found != (channel.count > 0)) Finding("a look-up answers for a channel without points", t);
        if (!found) continue;
        if (value < low || value > high) Finding("a value outside the channel's values", t);
        if (cursor > channel.count) Finding("the scan stopped past the channel's points", t);
        for (double later : times) {
            if (!(later >= t)) continue;
            uint32_t goingOn = cursor, fresh = 0;
            int32_t a = 0, b = 0;
            LookUp(channel, later, &goingOn, &a);
            LookUp(channel, later, &fresh, &b);
            if (a != b || goingOn != fresh) Finding("going on from an earlier scan differs", later);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int32_t position = input.ConsumeIntegral<int32_t>();
    const int32_t duration = input.ConsumeIntegral<int32_t>();
    const uint32_t flags = input.ConsumeIntegral<uint32_t>();
    const double anyTime = input.ConsumeFloatingPoint<double>();
    const bool guardBefore = input.ConsumeBool();
    const std::vector<uint8_t> bytes = input.ConsumeRemainingBytes<uint8_t>();

    // The lock gives the block's whole words; they end against the page.
    const size_t wordCount = bytes.size() / 4;
    zova_test::GuardedBuffer block(wordCount * 4, guardBefore ? zova_test::Guard::Before
                                                              : zova_test::Guard::After);
    if (wordCount != 0) std::memcpy(block.bytes(), bytes.data(), wordCount * 4);
    const auto* words = reinterpret_cast<const int32_t*>(block.bytes());

    const FieldPositions fields = PositionsOf(position, duration, flags);
    const double times[6] = {fields.t[0], fields.t[1], 1000 * fields.t[0], 1000 * fields.t[1],
                             anyTime, std::numeric_limits<double>::quiet_NaN()};
    ChannelReader reader(words, wordCount);
    Channel channel;
    while (reader.Next(&channel)) {
        const int32_t* end = words + wordCount;
        if (channel.points < words + 2 || channel.points > end ||
            size_t(end - channel.points) / 2 < channel.count) {
            Finding("a channel reaches past the block", 0);
        }
        CheckChannel(channel, times);
    }

    const FrameParameters p = ReadFrameParameters({words, wordCount}, fields);
    if ((p.colour[0] >> 24) != 0xFF || (p.colour[1] >> 24) != 0xFF) Finding("a colour is not opaque", 0);
    return 0;
}
