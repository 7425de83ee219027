// The Stretch lines on SSE2, 128 bits at a time, and the positions in SSE2
// double arithmetic. Built with -msse2 -mfpmath=sse.
#include "positions.h"
#include "vector.h"

namespace zova {

namespace {

// SSE2 has no shuffle by a vector of indices: the four taps of a block are
// read one word at a time, at indices worked out from the first position.
struct WordTaps {
    uint32_t i[4];
    WordTaps(uint32_t pos, uint32_t step, __m128i) {
        for (int k = 0; k < 4; ++k) i[k] = (pos + uint32_t(k) * step) >> 16;
    }
    __m128i From(const uint32_t* s) const {
        return _mm_setr_epi32(int(s[i[0]]), int(s[i[1]]), int(s[i[2]]), int(s[i[3]]));
    }
};

struct Unrounded {
    double operator()(double v) const { return v; }
};

// Not inlined: its arithmetic cannot move out from between the two writes
// of MXCSR around its call.
__attribute__((noinline)) StretchPositions SsePositions(double offsetX, double scaleX,
                                                        uint32_t words) {
    return PositionsOf(offsetX, scaleX, words, Unrounded());
}

// MXCSR's rounding control (bits 13-14); 0 rounds to nearest.
constexpr unsigned kRoundingControl = 0x6000;

}  // namespace

namespace sse2 {

// Nearest mixes every block's own taps: without a shuffle by indices a
// mixed run would be read one word at a time again.
ZOVA_STRETCH_FORMS(V128, WordTaps, false)

// The caller may have set another rounding: the positions are worked out
// rounding to nearest, and the caller's MXCSR is put back.
StretchPositions LinePositions(double offsetX, double scaleX, uint32_t words) {
    unsigned caller;
    __asm__ volatile("stmxcsr %0" : "=m"(caller) : : "memory");
    const unsigned own = caller & ~kRoundingControl;
    __asm__ volatile("ldmxcsr %0" : : "m"(own) : "memory");
    const StretchPositions positions = SsePositions(offsetX, scaleX, words);
    __asm__ volatile("ldmxcsr %0" : : "m"(caller) : "memory");
    return positions;
}

}  // namespace sse2
}  // namespace zova
