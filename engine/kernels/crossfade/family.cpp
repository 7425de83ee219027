// The crossfade kernels: the choice of a line form for the path, the line
// walk and the exports. The line forms are in lines.h.
#include "family.h"

#include "lines.h"
#include "line_walk.h"

namespace zova {

namespace {

// The forms of one line operation, indexed by Isa; null where an
// instruction set has no form of its own.
using Forms = CrossfadeLine[kIsaCount];

const Forms kZerivodurPlain = {scalar::ZerivodurPlain, nullptr, sse2::ZerivodurPlain,
                               avx2::ZerivodurPlain, avx512::ZerivodurPlain};
const Forms kColourPlain = {scalar::ColourPlain, nullptr, sse2::ColourPlain, avx2::ColourPlain,
                            avx512::ColourPlain};
const Forms kDifferencePlain = {scalar::DifferencePlain, nullptr, sse2::DifferencePlain,
                                avx2::DifferencePlain, avx512::DifferencePlain};
const Forms kMaximumPlain = {scalar::MaximumPlain, nullptr, sse2::MaximumPlain,
                             avx2::MaximumPlain, avx512::MaximumPlain};
const Forms kZerivodurLanes = {scalar::ZerivodurLanes, mmx::ZerivodurLanes, sse2::ZerivodurLanes,
                               avx2::ZerivodurLanes, avx512::ZerivodurLanes};
const Forms kColourLanes = {scalar::ColourLanes, mmx::ColourLanes, sse2::ColourLanes,
                            avx2::ColourLanes, avx512::ColourLanes};
const Forms kDifferenceLanes = {scalar::DifferenceLanes, mmx::DifferenceLanes,
                                sse2::DifferenceLanes, avx2::DifferenceLanes,
                                avx512::DifferenceLanes};

const Forms& FormsOf(Crossfade kind, Arithmetic arithmetic) {
    const bool lanes = arithmetic == Arithmetic::Lanes;
    switch (kind) {
        case Crossfade::Zerivodur: return lanes ? kZerivodurLanes : kZerivodurPlain;
        case Crossfade::Colour: return lanes ? kColourLanes : kColourPlain;
        case Crossfade::Difference: return lanes ? kDifferenceLanes : kDifferencePlain;
        case Crossfade::Maximum: break;
    }
    return kMaximumPlain;
}

bool IsUnitWeight(int32_t w) { return w >= 0 && w <= ZOVA_UNITY; }

// Whether the SIMD forms of a plain operation give its scalar bytes: they
// are exact for the weights the formula reads in 0..16384. The lane forms
// are exact for every weight.
bool SimdExact(Crossfade kind, Arithmetic arithmetic, const CrossfadeWeights& w) {
    if (arithmetic == Arithmetic::Lanes) return true;
    switch (kind) {
        case Crossfade::Zerivodur: return IsUnitWeight(w.b);
        case Crossfade::Colour: return IsUnitWeight(w.a) && IsUnitWeight(w.b) && IsUnitWeight(w.c);
        case Crossfade::Difference:
        case Crossfade::Maximum: break;
    }
    return IsUnitWeight(w.a) && IsUnitWeight(w.b);
}

// The lines of the slice into `outFrame`: source[0] itself, or dest.
void RunCrossfadeLines(const RenderSlice* slice, Crossfade kind, KernelPath path, void* outFrame) {
    const Arithmetic arithmetic = kind == Crossfade::Maximum ? Arithmetic::Plain : path.arithmetic;
    const RenderJob& job = *slice->job;
    // The lane arithmetic builds its colour term from colour[0] on lines of
    // both fields; the plain arithmetic takes each field's own colour.
    const uint32_t oddColour = arithmetic == Arithmetic::Lanes ? job.colour[0] : job.colour[1];
    const CrossfadeWeights fields[2] = {
        {job.weightA[0], job.weightB[0], job.weightColour[0], job.colour[0]},
        {job.weightA[1], job.weightB[1], job.weightColour[1], oddColour}};
    const ChosenLine<CrossfadeLine> chosen = ChooseLine(
        FormsOf(kind, arithmetic),
        arithmetic == Arithmetic::Lanes ? kAlignedWalkPairSteps : kAlignedWalkSteps, path.isa);
    ChosenLine<CrossfadeLine> perField[2];
    for (int f = 0; f < 2; ++f) {
        perField[f] = chosen;
        if (!SimdExact(kind, arithmetic, fields[f])) perField[f].body = nullptr;
    }
    const auto mixLine = [&](uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                             int field) {
        const ChosenLine<CrossfadeLine>& line = perField[field];
        const uint32_t body = line.BodyWords(words);
        if (body != 0) line.body(out, a, b, body, fields[field]);
        line.tail(out + body, a + body, b + body, words - body, fields[field]);
    };
    ForEachLineInto(slice, outFrame, mixLine);
}

}  // namespace

void RunCrossfade(const RenderSlice* slice, Crossfade kind, KernelPath path) {
    RunCrossfadeLines(slice, kind, path, slice->job->source[0]);
}

void RunCrossfadeInto(const RenderSlice* slice, Crossfade kind, KernelPath path) {
    RunCrossfadeLines(slice, kind, path, slice->job->dest);
}

void RunZerivodur(const RenderSlice* s, KernelPath p) { RunCrossfade(s, Crossfade::Zerivodur, p); }
void RunColorCrossfade(const RenderSlice* s, KernelPath p) { RunCrossfade(s, Crossfade::Colour, p); }
void RunDifferenceCrossfade(const RenderSlice* s, KernelPath p) {
    RunCrossfade(s, Crossfade::Difference, p);
}
void RunMaximumCrossfade(const RenderSlice* s, KernelPath p) {
    RunCrossfade(s, Crossfade::Maximum, p);
}

}  // namespace zova

extern "C" {

uint32_t ZOVA_CALL Zerivodur(const RenderSlice* slice) {
    zova::RunZerivodur(slice, zova::ExportedPath());
    return 0;
}

uint32_t ZOVA_CALL ColorCrossfade(const RenderSlice* slice) {
    zova::RunColorCrossfade(slice, zova::ExportedPath());
    return 0;
}

uint32_t ZOVA_CALL DifferenceCrossfade(const RenderSlice* slice) {
    zova::RunDifferenceCrossfade(slice, zova::ExportedPath());
    return 0;
}

// The plain arithmetic only: MMX is not read.
uint32_t ZOVA_CALL MaximumCrossfade(const RenderSlice* slice) {
    zova::RunMaximumCrossfade(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}

}  // extern "C"
