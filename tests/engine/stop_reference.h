// Reference of the Stop kernel, written straight from its table of modes
// and its blend formula, one byte at a time, the blend weight in floating
// point.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "zova32.h"

namespace zova_test {

using Bytes = std::vector<uint8_t>;

// One word of the adaptive blend: Up, C and Down in, O out.
inline void ReferenceBlend(const uint8_t* up, const uint8_t* c, const uint8_t* down, uint8_t* out) {
    int e = 0;
    for (int j = 0; j < 3; ++j) {
        const int d = up[j] + down[j] - 2 * c[j];
        e += d * d;
    }
    if (e == 0) {
        std::memcpy(out, c, 4);
        return;
    }
    const int64_t k = e > 768 ? 32768 : int64_t(double(e) * 32768.0 / 768.0);
    const int64_t t = 65536 - 2 * k;
    for (int j = 0; j < 4; ++j) out[j] = uint8_t((k * (up[j] + down[j]) + t * c[j]) >> 16);
}

// The field frames as Stop must leave them after the lines
// firstRow <= y < rowEnd: dest[q] null where fieldDest[q] is null. Lines at
// or beyond height are never touched; a one-line frame gets nothing in its
// rebuilt field, whatever the mode.
inline void ReferenceStop(const RenderJob& job, const Bytes& source, uint32_t firstRow,
                          uint32_t rowEnd, Bytes* dest[2]) {
    const size_t lineBytes = size_t(job.format == ZOVA_FORMAT_YU10 ? job.width / 2 : job.width) * 4;
    const uint32_t h = job.height;
    // data() + offset: a frame of no words has no element to refer to.
    auto line = [&](uint32_t y) { return source.data() + y * lineBytes; };
    for (uint32_t y = firstRow; y < rowEnd && y < h; ++y) {
        const int p = y & 1;
        if (dest[p] != nullptr) {
            uint8_t* o = dest[p]->data() + y * lineBytes;
            const bool first = y == 0, last = y + 1 == h;
            const uint8_t* copied = nullptr;
            bool mix = false;
            switch (job.mode) {
                case 0:
                    if (y + 1 < h)
                        copied = line(y + 1);
                    else if (y != 0)
                        copied = line(y - 1);
                    break;
                case 1:
                case 2:
                    if (first)
                        copied = h > 1 ? line(1) : nullptr;
                    else if (last)
                        copied = line(y - 1);
                    else
                        mix = true;
                    break;
                default: break;
            }
            if (copied != nullptr && lineBytes != 0) std::memcpy(o, copied, lineBytes);
            for (size_t i = 0; mix && i < lineBytes; i += 4) {
                const uint8_t *u = line(y - 1) + i, *c = line(y) + i, *d = line(y + 1) + i;
                if (job.mode == 1) {
                    for (int j = 0; j < 4; ++j) o[i + j] = uint8_t((u[j] + d[j]) >> 1);
                } else {
                    ReferenceBlend(u, c, d, o + i);
                }
            }
        }
        if (dest[1 - p] != nullptr && lineBytes != 0) {
            std::memcpy(dest[1 - p]->data() + y * lineBytes, line(y), lineBytes);
        }
    }
}

}  // namespace zova_test
