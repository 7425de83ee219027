// Seeded test frames and jobs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "guarded_frame.h"
#include "zova32.h"

namespace zova_test {

inline uint32_t WordsPerLine(uint32_t width, uint32_t format) {
    return ZovaWordsPerLine(width, format);
}

// Deterministic random bytes.
std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed);

// A frame of width x height in the format, in a guarded buffer.
struct TestFrame {
    TestFrame(uint32_t width, uint32_t height, uint32_t format, Guard guard = Guard::After);
    uint32_t words;
    uint32_t height;
    GuardedBuffer buffer;
};

// A zero job with the geometry filled in.
RenderJob MakeJob(uint32_t width, uint32_t height, uint32_t format);

// A slice of the whole frame.
inline RenderSlice WholeFrame(const RenderJob& job) {
    return {&job, 0, job.width, 0, job.height};
}

}  // namespace zova_test
