// Frame geometry shared by every kernel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zova32.h"

namespace zova {

inline uint32_t WordsPerLine(const RenderJob& job) { return ZovaWordsPerLine(job.width, job.format); }

// The offset counts 32-bit words, not bytes.
inline uint32_t* FrameLine(void* frame, uint32_t y, uint32_t words) {
    return static_cast<uint32_t*>(frame) + static_cast<size_t>(y) * words;
}

// k runs from 0, the lowest byte, to 3: ByteOf(0x11223344, 1) is 0x33.
inline uint32_t ByteOf(uint32_t word, int k) { return (word >> (8 * k)) & 0xFFu; }

}  // namespace zova
