// The scalar forms of the blend lines: the formulas of lines.h one
// byte at a time. They are also the tails of the SIMD forms.
#include "lines.h"
#include "frame.h"

namespace zova {

namespace {

// Each operation: its byte formula on bytes 0..2 (and on byte 3 when it
// blends it), and what becomes of byte 3.
struct AverageOp {
    static constexpr Byte3 kByte3 = Byte3::Blended;
    static uint32_t Of(uint32_t a, uint32_t b) { return (a + b) >> 1; }
};
struct DifferenceOp {
    static constexpr Byte3 kByte3 = Byte3::Kept;
    static uint32_t Of(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }
};
struct DifferenceLanesOp {
    static constexpr Byte3 kByte3 = Byte3::Opaque;
    static uint32_t Of(uint32_t a, uint32_t b) { return DifferenceOp::Of(a, b); }
};
struct MinimumOp {
    static constexpr Byte3 kByte3 = Byte3::Kept;
    static uint32_t Of(uint32_t a, uint32_t b) { return a < b ? a : b; }
};
struct MaximumOp {
    static constexpr Byte3 kByte3 = Byte3::Kept;
    static uint32_t Of(uint32_t a, uint32_t b) { return a > b ? a : b; }
};
struct AdditionOp {
    static constexpr Byte3 kByte3 = Byte3::Blended;
    static uint32_t Of(uint32_t a, uint32_t b) { return a + b > 255 ? 255 : a + b; }
};
struct SubtractionOp {
    static constexpr Byte3 kByte3 = Byte3::Blended;
    static uint32_t Of(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }
};
struct MultiplicationOp {
    static constexpr Byte3 kByte3 = Byte3::Blended;
    static uint32_t Of(uint32_t a, uint32_t b) { return (a * b) >> 8; }
};

template <class Op>
void BytewiseLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    for (uint32_t x = 0; x < words; ++x) {
        const uint32_t wa = a[x], wb = b[x];
        uint32_t out = 0;
        for (int k = 0; k < 3; ++k) out |= Op::Of(ByteOf(wa, k), ByteOf(wb, k)) << (8 * k);
        switch (Op::kByte3) {
            case Byte3::Blended: out |= Op::Of(ByteOf(wa, 3), ByteOf(wb, 3)) << 24; break;
            case Byte3::Kept: out |= wa & 0xFF000000u; break;
            case Byte3::Opaque: out |= 0xFF000000u; break;
        }
        a[x] = out;
    }
}

}  // namespace

namespace scalar {

void AverageLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    BytewiseLine<AverageOp>(a, b, words);
}
void DifferencePlainLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    BytewiseLine<DifferenceOp>(a, b, words);
}
void MinimumLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    BytewiseLine<MinimumOp>(a, b, words);
}
void MaximumLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    BytewiseLine<MaximumOp>(a, b, words);
}
void AdditionLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    BytewiseLine<AdditionOp>(a, b, words);
}
void SubtractionLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    BytewiseLine<SubtractionOp>(a, b, words);
}
void MultiplicationLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    BytewiseLine<MultiplicationOp>(a, b, words);
}
// Whole pairs only: an odd last word keeps its value.
void DifferenceLanesLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    BytewiseLine<DifferenceLanesOp>(a, b, words & ~1u);
}

}  // namespace scalar
}  // namespace zova
