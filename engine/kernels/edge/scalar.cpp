// The scalar form of the Edge line, one byte at a time; also the tail of
// the SIMD forms.
#include "lines.h"
#include "frame.h"

namespace zova {

namespace {

inline uint32_t AtMost255(uint32_t v) { return v > 255 ? 255 : v; }

}  // namespace

namespace scalar {

void EdgeLine(uint32_t* dest, const uint32_t* c, const uint32_t* u, uint32_t words) {
    for (uint32_t x = 0; x < words; ++x) {
        const uint32_t* centre = c + x;
        uint32_t v[3];
        for (int k = 0; k < 3; ++k) {
            const int32_t d = 4 * int32_t(ByteOf(centre[0], k)) - 2 * int32_t(ByteOf(u[x], k)) -
                              int32_t(ByteOf(centre[-1], k)) - int32_t(ByteOf(centre[1], k));
            v[k] = uint32_t(d < 0 ? -d : d);
        }
        dest[x] = AtMost255(v[0]) | AtMost255(v[1]) << 8 | AtMost255(v[2]) << 16 |
                  AtMost255(v[0] + 2 * v[1] + 2 * v[2]) << 24;
    }
}

}  // namespace scalar
}  // namespace zova
