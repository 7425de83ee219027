/*
 * Makes repeatable test input: bytes from a seeded xorshift generator, zeroed jobs, and frame
 * buffers sized at four bytes a word.
 */
#include "frames.h"

#include <cstring>

namespace zova_test {

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> out(count);
    // The + 1 makes seed 0 start at 1; from a state of zero, the shifts and xors would give
    // nothing but zeros.
    uint32_t state = seed * 2654435761u + 1;
    for (auto& b : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = uint8_t(state >> 7);
    }
    return out;
}

TestFrame::TestFrame(uint32_t width, uint32_t height_, uint32_t format, Guard guard)
    : words(WordsPerLine(width, format)),
      height(height_),
      buffer(size_t(WordsPerLine(width, format)) * height_ * 4, guard) {}

RenderJob MakeJob(uint32_t width, uint32_t height, uint32_t format) {
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.width = width;
    job.height = height;
    job.format = format;
    return job;
}

}  // namespace zova_test
