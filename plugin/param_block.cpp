/*
 * Reads keyframes in place: ChannelReader steps from channel to channel and LookUp interpolates
 * within one. A Channel points into the block, so the block must stay locked while it is used.
 */
#include "param_block.h"

#include "host_record.h"

namespace zerivodur {

ChannelReader::ChannelReader(const int32_t* words, size_t wordCount)
    : words_(words), wordCount_(wordCount), next_(kParamBlockFirstChannel), remaining_(0) {
    if (words_ != nullptr && wordCount_ > kParamBlockChannelCount) {
        const int32_t channels = words_[kParamBlockChannelCount];
        remaining_ = channels > 0 ? uint32_t(channels) : 0;
    }
}

bool ChannelReader::Next(Channel* channel) {
    if (remaining_ == 0 || next_ >= wordCount_) return false;
    const int32_t count = words_[next_];
    // Dividing the room left avoids multiplying an unchecked count. With 10 words and next_ at 2,
    // 7 words follow the count, so 3 points fit.
    const size_t available = (wordCount_ - next_ - 1) / 2;  // whole points left in the block
    if (count < 0 || size_t(count) > available) {
        // The next channel is found only through this count, so a bad one ends the walk.
        remaining_ = 0;
        return false;
    }
    channel->points = words_ + next_ + 1;
    channel->count = uint32_t(count);
    next_ += 1 + 2 * size_t(count);
    --remaining_;
    return true;
}

bool LookUp(const Channel& channel, double t, uint32_t* cursor, int32_t* value) {
    if (channel.count == 0) return false;
    auto time = [&](uint32_t i) { return double(channel.points[2 * i]); };
    auto valueAt = [&](uint32_t i) { return double(channel.points[2 * i + 1]); };

    // The scan only moves forward; a smaller t than last time needs the cursor reset to 0.
    uint32_t i = *cursor < channel.count ? *cursor : channel.count;
    while (i < channel.count && !(time(i) > t)) ++i;
    *cursor = i;
    if (i == 0) {
        *value = channel.points[1];
    } else if (i == channel.count) {
        // No point later than t: the last point's value holds.
        *value = channel.points[2 * (channel.count - 1) + 1];
    } else {
        // time(i - 1) <= t < time(i), so the span is never zero.
        const double span = time(i) - time(i - 1);
        // Points (0, 10) and (4, 20) at t = 1 give 12.5, stored as 12.
        const double v = valueAt(i - 1) + (valueAt(i) - valueAt(i - 1)) * (t - time(i - 1)) / span;
        *value = int32_t(v);
    }
    return true;
}

}  // namespace zerivodur
