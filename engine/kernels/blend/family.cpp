// The blend kernels: the choice of a line form for the path, the line walk
// and the exports. The line forms are in lines.h.
#include "family.h"

#include "lines.h"
#include "line_walk.h"

namespace zova {

namespace {

// The forms of one line operation, indexed by Isa; null where an
// instruction set has no form of its own.
using Forms = BlendLine[kIsaCount];

// The entries stand in the order of Isa's values. All forms share one function type, so a swapped
// pair would still compile and run the wrong instructions.
const Forms kAverage = {scalar::AverageLine, nullptr, sse2::AverageLine, avx2::AverageLine,
                        avx512::AverageLine};
const Forms kDifferencePlain = {scalar::DifferencePlainLine, nullptr, sse2::DifferencePlainLine,
                                avx2::DifferencePlainLine, avx512::DifferencePlainLine};
// This table differs from the plain one in byte 3 as well: a = 0x80102030 with b = 0x10302010
// gives 0xFF200020 here, but 0x80200020 there.
const Forms kDifferenceLanes = {scalar::DifferenceLanesLine, mmx::DifferenceLanesLine,
                                sse2::DifferenceLanesLine, avx2::DifferenceLanesLine,
                                avx512::DifferenceLanesLine};
const Forms kMinimum = {scalar::MinimumLine, nullptr, sse2::MinimumLine, avx2::MinimumLine,
                        avx512::MinimumLine};
const Forms kMaximum = {scalar::MaximumLine, nullptr, sse2::MaximumLine, avx2::MaximumLine,
                        avx512::MaximumLine};
const Forms kAddition = {scalar::AdditionLine, nullptr, sse2::AdditionLine, avx2::AdditionLine,
                         avx512::AdditionLine};
// Byte 3 is subtracted too, so two words that both hold 255 there leave 0 in it.
const Forms kSubtraction = {scalar::SubtractionLine, nullptr, sse2::SubtractionLine,
                            avx2::SubtractionLine, avx512::SubtractionLine};
const Forms kMultiplication = {scalar::MultiplicationLine, nullptr, sse2::MultiplicationLine,
                               avx2::MultiplicationLine, avx512::MultiplicationLine};

const Forms& FormsOf(Blend kind, Arithmetic arithmetic) {
    switch (kind) {
        case Blend::Average: return kAverage;
        case Blend::Difference:
            return arithmetic == Arithmetic::Lanes ? kDifferenceLanes : kDifferencePlain;
        case Blend::Minimum: return kMinimum;
        case Blend::Maximum: return kMaximum;
        case Blend::Addition: return kAddition;
        case Blend::Subtraction: return kSubtraction;
        // Leaves the switch for the return below it, so the function also returns a table for a
        // value that no case names.
        case Blend::Multiplication: break;
    }
    return kMultiplication;
}

}  // namespace

void RunBlend(const RenderSlice* slice, Blend kind, KernelPath path) {
    // Must single out the same case as FormsOf, since the table and the steps are chosen
    // separately. The lanes forms skip an odd last word, so a line may be cut only between pairs:
    // 7 words cut as 3 + 4 would leave word 2 unblended.
    const bool lanes = kind == Blend::Difference && path.arithmetic == Arithmetic::Lanes;
    // Chosen once, before the walk, so one choice serves all lines of the slice.
    const ChosenLine<BlendLine> line =
        ChooseLine(FormsOf(kind, path.arithmetic),
                   lanes ? kAlignedWalkPairSteps : kAlignedWalkSteps, path.isa);
    // The walk's fourth argument stays unnamed because a blend needs only the two lines and their
    // length.
    ForEachInPlaceLine(slice, [&](uint32_t* a, const uint32_t* b, uint32_t words, int) {
        line.Run(a, b, words);
    });
}

void RunAverage(const RenderSlice* s, KernelPath p) { RunBlend(s, Blend::Average, p); }
void RunDifference(const RenderSlice* s, KernelPath p) { RunBlend(s, Blend::Difference, p); }
void RunMinimum(const RenderSlice* s, KernelPath p) { RunBlend(s, Blend::Minimum, p); }
void RunMaximum(const RenderSlice* s, KernelPath p) { RunBlend(s, Blend::Maximum, p); }
void RunAddition(const RenderSlice* s, KernelPath p) { RunBlend(s, Blend::Addition, p); }
void RunSubtraction(const RenderSlice* s, KernelPath p) { RunBlend(s, Blend::Subtraction, p); }
void RunMultiplication(const RenderSlice* s, KernelPath p) {
    RunBlend(s, Blend::Multiplication, p);
}

}  // namespace zova

namespace {

// The six blends with one behaviour do not read MMX.
zova::KernelPath OneBehaviour() { return {zova::Arithmetic::Plain, zova::BestIsa()}; }

}  // namespace

extern "C" {

uint32_t ZOVA_CALL Average(const RenderSlice* slice) {
    zova::RunAverage(slice, OneBehaviour());
    // RunKernelWorkers does not pass this value on: its POSIX form drops it, and its Windows form
    // reports the result of the wait.
    return 0;
}

// MMX, read once, chooses between the plain path and the MMX path.
uint32_t ZOVA_CALL Difference(const RenderSlice* slice) {
    // The path is passed by value, so a change of MMX during the call cannot mix kept and opaque
    // byte 3 within a slice.
    zova::RunDifference(slice, zova::ExportedPath());
    return 0;
}

uint32_t ZOVA_CALL Minimum(const RenderSlice* slice) {
    zova::RunMinimum(slice, OneBehaviour());
    return 0;
}

uint32_t ZOVA_CALL Maximum(const RenderSlice* slice) {
    zova::RunMaximum(slice, OneBehaviour());
    return 0;
}

uint32_t ZOVA_CALL Addition(const RenderSlice* slice) {
    zova::RunAddition(slice, OneBehaviour());
    return 0;
}

// The sources are not interchangeable: 50 in source[0] and 200 in source[1] give 0, the reverse
// gives 150.
uint32_t ZOVA_CALL Subtraction(const RenderSlice* slice) {
    zova::RunSubtraction(slice, OneBehaviour());
    return 0;
}

uint32_t ZOVA_CALL Multiplication(const RenderSlice* slice) {
    zova::RunMultiplication(slice, OneBehaviour());
    return 0;
}

}  // extern "C"
