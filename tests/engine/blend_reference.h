// Per-byte reference of the blend kernels, written straight from their table
// of results, one byte at a time, for both paths of Difference.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "blend/family.h"
#include "zova32.h"

namespace zova_test {

// Whether the kernel runs the MMX path of Difference: the others have one.
inline bool TakesMmxPath(zova::Blend kind, zova::Arithmetic arithmetic) {
    return kind == zova::Blend::Difference && arithmetic == zova::Arithmetic::Lanes;
}

// Byte k (0..3) of a word after the blend, from the bytes a and b there.
inline int BlendByte(zova::Blend kind, bool mmx, int k, int a, int b) {
    using zova::Blend;
    if (k == 3) {
        if (mmx) return 255;
        if (kind == Blend::Difference || kind == Blend::Minimum || kind == Blend::Maximum) return a;
    }
    switch (kind) {
        case Blend::Average: return (a + b) / 2;
        case Blend::Difference: return std::abs(a - b);
        case Blend::Minimum: return std::min(a, b);
        case Blend::Maximum: return std::max(a, b);
        case Blend::Addition: return std::min(a + b, 255);
        case Blend::Subtraction: return std::max(a - b, 0);
        case Blend::Multiplication: return a * b / 256;
    }
    return -1;
}

// The whole frame as the kernel must leave it: lines [firstRow, rowEnd) of
// `a` blended with `b`, everything else as it was. The MMX path of
// Difference leaves the last word of a line of an odd number of words.
inline std::vector<uint8_t> ReferenceBlend(zova::Blend kind, zova::Arithmetic arithmetic,
                                           const RenderJob& job, uint32_t firstRow,
                                           uint32_t rowEnd, std::vector<uint8_t> a,
                                           const std::vector<uint8_t>& b) {
    const bool mmx = TakesMmxPath(kind, arithmetic);
    const uint32_t words = job.format == ZOVA_FORMAT_YU10 ? job.width / 2 : job.width;
    const uint32_t processed = mmx ? words - words % 2 : words;
    for (uint32_t y = firstRow; y < rowEnd && y < job.height; ++y) {
        for (uint32_t x = 0; x < processed; ++x) {
            for (int k = 0; k < 4; ++k) {
                const size_t i = (size_t(y) * words + x) * 4 + k;
                a[i] = uint8_t(BlendByte(kind, mmx, k, a[i], b[i]));
            }
        }
    }
    return a;
}

}  // namespace zova_test
