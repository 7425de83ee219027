// The scalar forms of the flip lines; also the tails of the SIMD forms.
// They prefetch nothing.
#include "lines.h"

#include <cstring>

namespace zova {

namespace {

// Bytes 1 and 3 exchanged, bytes 0 and 2 kept.
inline uint32_t LumaSwapped(uint32_t w) {
    return (w & 0x00FF00FFu) | (((w << 16) | (w >> 16)) & 0xFF00FF00u);
}

}  // namespace

namespace scalar {

void Copy(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t) {
    std::memcpy(dest, source, size_t(words) * sizeof(uint32_t));
}

void Mirror(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t) {
    for (uint32_t x = 0; x < words; ++x) dest[x] = source[words - 1 - x];
}

void MirrorLuma(uint32_t* dest, const uint32_t* source, uint32_t words, ptrdiff_t) {
    for (uint32_t x = 0; x < words; ++x) dest[x] = LumaSwapped(source[words - 1 - x]);
}

}  // namespace scalar
}  // namespace zova
