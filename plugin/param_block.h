// Reading the host's keyframed parameter block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zerivodur {

// One channel: `count` points of (time, value), in ascending time.
struct Channel {
    const int32_t* points;
    uint32_t count;
};

// Walks the channels of a locked block without ever reading past its last
// whole word: a channel whose points would run past the end, and every
// channel after it, is treated as missing.
class ChannelReader {
public:
    ChannelReader(const int32_t* words, size_t wordCount);
    // The next channel, k = 1, 2, ...; false once there is none.
    bool Next(Channel* channel);

private:
    const int32_t* words_;
    size_t wordCount_;
    size_t next_;        // word index of the next channel
    uint32_t remaining_; // channels the block says are still to come
};

// The value of a channel at time T: linear between the point before and the
// first point later than T, truncated toward zero; the first point's value
// before it, the last point's value after it. *cursor is where the scan
// starts and receives where it stopped, so a later, larger T can go on from
// there. False for a channel without points.
bool LookUp(const Channel& channel, double t, uint32_t* cursor, int32_t* value);

}  // namespace zerivodur
