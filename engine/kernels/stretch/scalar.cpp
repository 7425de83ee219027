// The scalar forms of the Stretch lines (also the tails of the SIMD forms),
// and the positions on the x87 unit, for processors without SSE2.
#include "frame.h"
#include "lines.h"
#include "positions.h"

namespace zova {

namespace {

// Product and sum on 32 bits that wrap, whatever weights a caller passes.
inline uint32_t Mul(int32_t w, uint32_t byte) { return uint32_t(w) * byte; }

// The low 8 bits of the sum shifted right by 14 (arithmetic), in place k.
inline uint32_t SumByte(uint32_t sum, int k) { return (uint32_t(int32_t(sum) >> 14) & 0xFFu) << (8 * k); }

// One tap per source: the words at index i.
struct NearestTaps {
    static uint32_t Word(const uint32_t* s0, const uint32_t* s1, uint32_t i, uint32_t,
                         const StretchTaps& t) {
        const uint32_t a = s0[i], b = s1[i];
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) out |= SumByte(Mul(t.a, ByteOf(a, k)) + Mul(t.b, ByteOf(b, k)), k);
        return out;
    }
};

// trunc(f * w / 65536), the right-hand tap weight of w (exact, see
// lines.h); the left-hand one is that of 65536 - f.
inline int32_t TapWeight(uint32_t f, int32_t w) { return int32_t(int64_t(f) * w / 65536); }

// Two taps per source: the words at i and at its right-hand neighbour.
struct LinearTaps {
    static uint32_t Word(const uint32_t* s0, const uint32_t* s1, uint32_t i, uint32_t f,
                         const StretchTaps& t) {
        const uint32_t j = i + 1 < t.words ? i + 1 : i;
        const int32_t kA0 = TapWeight(65536 - f, t.a), kA1 = TapWeight(f, t.a);
        const int32_t kB0 = TapWeight(65536 - f, t.b), kB1 = TapWeight(f, t.b);
        const uint32_t a0 = s0[i], a1 = s0[j], b0 = s1[i], b1 = s1[j];
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) {
            out |= SumByte(Mul(kA0, ByteOf(a0, k)) + Mul(kA1, ByteOf(a1, k)) +
                               Mul(kB0, ByteOf(b0, k)) + Mul(kB1, ByteOf(b1, k)),
                           k);
        }
        return out;
    }
};

// Words [from, to) of a line of t.words >= to words, with the index of
// every position clamped into the line.
template <class Taps>
void StretchLineOf(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from,
                   uint32_t to, const StretchTaps& t) {
    const uint32_t last = t.words - 1;
    uint32_t pos = uint32_t(t.start) + from * uint32_t(t.step);
    for (uint32_t x = from; x < to; ++x, pos += uint32_t(t.step)) {
        const int32_t index = int32_t(pos) >> 16;
        const uint32_t i = index < 0 ? 0 : uint32_t(index) > last ? last : uint32_t(index);
        dest[x] = Taps::Word(s0, s1, i, pos & 0xFFFFu, t);
    }
}

// Stores a value to a double and reads it back: the double of an x87
// register under 53-bit precision.
struct StoreRounded {
    double operator()(double v) const {
        volatile double stored = v;
        return stored;
    }
};

// The x87 control word: precision (bits 8-9) and rounding (bits 10-11).
constexpr uint16_t kPrecisionAndRounding = 0x0F00;
constexpr uint16_t kDoublePrecisionToNearest = 0x0200;

// Not inlined: its arithmetic cannot move out from between the two loads of
// the control word around its call.
__attribute__((noinline)) StretchPositions StoreRoundedPositions(double offsetX, double scaleX,
                                                                 uint32_t words) {
    return PositionsOf(offsetX, scaleX, words, StoreRounded());
}

}  // namespace

namespace scalar {

void Nearest(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from, uint32_t to,
             const StretchTaps& t) {
    StretchLineOf<NearestTaps>(dest, s0, s1, from, to, t);
}

void Linear(uint32_t* dest, const uint32_t* s0, const uint32_t* s1, uint32_t from, uint32_t to,
            const StretchTaps& t) {
    StretchLineOf<LinearTaps>(dest, s0, s1, from, to, t);
}

// The caller's control word may hold any precision (a host whose graphics
// library left single precision, for one) and any rounding: the positions
// are worked out in double precision, rounding to nearest, and the
// caller's word is put back.
StretchPositions LinePositions(double offsetX, double scaleX, uint32_t words) {
    uint16_t caller;
    __asm__ volatile("fnstcw %0" : "=m"(caller) : : "memory");
    const uint16_t own = uint16_t((caller & ~kPrecisionAndRounding) | kDoublePrecisionToNearest);
    __asm__ volatile("fldcw %0" : : "m"(own) : "memory");
    const StretchPositions positions = StoreRoundedPositions(offsetX, scaleX, words);
    __asm__ volatile("fldcw %0" : : "m"(caller) : "memory");
    return positions;
}

}  // namespace scalar
}  // namespace zova
