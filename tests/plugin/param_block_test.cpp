// Reading the host's parameter block: channels in order, never a word past
// the block's end, look-ups between the points around a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_block.h"

namespace {

using zerivodur::Channel;
using zerivodur::ChannelReader;
using zerivodur::LookUp;

// Walks a block to its end and returns the point count of each channel found, checking on the way
// that the channel's points lie wholly inside the words.
std::vector<uint32_t> ChannelCounts(const std::vector<int32_t>& words) {
    ChannelReader reader(words.data(), words.size());
    std::vector<uint32_t> counts;
    Channel c;
    while (reader.Next(&c)) {
        EXPECT_GE(c.points, words.data());
        // A point is two words, time and value, so this is one past the channel's last word;
        // ending exactly at the block's end is allowed.
        EXPECT_LE(c.points + 2 * c.count, words.data() + words.size());
        counts.push_back(c.count);
    }
    return counts;
}

TEST(ChannelReader, FindsEachChannelRightAfterThePrevious) {
    // Point counts 2, 3, 2, 2: channels at words 2, 7, 14 and 19.
    const std::vector<int32_t> words = {0, 4,  2, 0, 1, 1000, 2,  3, 0, 1, 500, 2, 1000, 3,
                                        2, 0,  4, 1000, 5,  2, 0, 6, 1000, 7};
    ChannelReader reader(words.data(), words.size());
    Channel c;
    // Positions of the count words: a channel takes 1 + 2 x count words, so 2 + 5 = 7, 7 + 7 = 14,
    // 14 + 5 = 19, and 19 + 5 = 24 is the block's size.
    const size_t starts[] = {2, 7, 14, 19};
    for (size_t start : starts) {
        ASSERT_TRUE(reader.Next(&c));
        EXPECT_EQ(words.data() + start + 1, c.points);
    }
    EXPECT_FALSE(reader.Next(&c));
}

TEST(ChannelReader, NeverReadsPastTheBlock) {
    // A channel is delivered whole or not at all, and the first that does not fit ends the walk: a
    // count of 4 needs 8 words where 3 are left. A count of 0 is valid and takes one word. The
    // huge count doubled would wrap to -2 in 32 signed bits and must not pass as small.
    const struct {
        const char* what;
        std::vector<int32_t> words;
        std::vector<uint32_t> counts;
    } cases[] = {
        {"empty block", {}, {}},
        {"header only", {0}, {}},
        {"no channels", {0, 0, 1, 0, 5}, {}},
        {"negative channel count", {0, -3, 1, 0, 5}, {}},
        {"more channels than the block holds", {0, 9, 1, 0, 5}, {1}},
        {"points running past the end", {0, 2, 1, 0, 5, 4, 0, 1, 2}, {1}},
        {"a half point at the end", {0, 1, 1, 0}, {}},
        {"negative point count", {0, 2, -1, 0, 5}, {}},
        {"a huge point count", {0, 1, 0x7FFFFFFF, 0, 5}, {}},
        {"a channel without points", {0, 2, 0, 1, 0, 7}, {0, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.counts, ChannelCounts(c.words)) << c.what;
    }
}

TEST(LookUp, InterpolatesBetweenThePointsAroundTheTime) {
    const int32_t points[] = {0, 0, 1000, 255};
    const int32_t three[] = {100, 10, 200, 20, 300, -40};
    const struct {
        const int32_t* points;
        uint32_t count;
        double t;
        int32_t expected;
    } cases[] = {
        {points, 2, 500, 127},     // trunc(127.5)
        {points, 2, 0, 0},
        {points, 2, 999.9, 254},
        {three, 3, 50, 10},        // before the first point: its value
        {three, 3, 150, 15},
        {three, 3, 250, -10},      // truncated toward zero
        {three, 3, 300, -40},      // no later point: the last value holds
        {three, 3, 1e9, -40},
    };
    for (const auto& c : cases) {
        // A fresh cursor for each case, as the times belong to different point lists.
        uint32_t cursor = 0;
        int32_t value = 12345;
        ASSERT_TRUE(LookUp({c.points, c.count}, c.t, &cursor, &value));
        EXPECT_EQ(c.expected, value) << "t " << c.t;
    }
    // Without points the look-up fails and leaves the value alone, so a default put there
    // beforehand survives.
    uint32_t cursor = 0;
    int32_t value = 7;
    EXPECT_FALSE(LookUp({points, 0}, 10, &cursor, &value));
    EXPECT_EQ(7, value);
}

// Going on from the point where an earlier look-up stopped gives what a
// fresh scan gives.
TEST(LookUp, ContinuesFromTheEarlierScan) {
    const int32_t points[] = {0, 0, 100, 100, 200, 0, 300, 300};
    for (double t0 = 0; t0 <= 320; t0 += 16) {
        // The second time starts at the first and only rises, since the cursor is carried forward.
        // Both loops run beyond the last point at 300, so the held value is covered too.
        for (double t1 = t0; t1 <= 330; t1 += 7) {
            uint32_t cursor = 0, fresh = 0;
            int32_t v0, continued, scanned;
            // Called only to move the cursor; its value is not checked.
            LookUp({points, 4}, t0, &cursor, &v0);
            LookUp({points, 4}, t1, &cursor, &continued);
            LookUp({points, 4}, t1, &fresh, &scanned);
            ASSERT_EQ(scanned, continued) << t0 << " " << t1;
        }
    }
}

}  // namespace
