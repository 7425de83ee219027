#include "baselines.h"

#include "baseline_steps.h"
#include "frame.h"
#include "isa.h"

namespace bench {

namespace {

// The scalar forms, on any number of words: the words the vector forms
// leave, and all of them on a processor without SSE2.

// (a + b + 1) >> 1 in each byte, as the vector average rounds.
uint32_t AverageWord(uint32_t a, uint32_t b) { return (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu); }

BENCH_BASELINE_STEPS(AverageInPlaceScalar) {
    for (size_t i = 0; i < count; ++i) run.out[0][i] = AverageWord(run.out[0][i], run.in[0][i]);
    return count;
}
BENCH_BASELINE_STEPS(CopyScalar) {
    for (size_t i = 0; i < count; ++i) run.out[0][i] = run.in[0][i];
    return count;
}
BENCH_BASELINE_STEPS(FlipInPlaceScalar) {
    for (size_t i = 0; i < count; ++i) run.out[0][i] ^= kFlipBits;
    return count;
}
BENCH_BASELINE_STEPS(AverageIntoScalar) {
    for (size_t i = 0; i < count; ++i) run.out[0][i] = AverageWord(run.in[0][i], run.in[1][i]);
    return count;
}
BENCH_BASELINE_STEPS(MapAndCopyScalar) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t folded = 0;
        for (size_t k = 0; k < kMapWordsPerWord; ++k) folded ^= run.map[i * kMapWordsPerWord + k];
        run.out[0][i] = run.in[0][i] ^ folded;
    }
    return count;
}
BENCH_BASELINE_STEPS(CopyTwiceScalar) {
    for (size_t i = 0; i < count; ++i) run.out[0][i] = run.out[1][i] = run.in[0][i];
    return count;
}

struct BaselineForms {
    char tag;
    const char* name;
    BaselineSteps scalar, sse2, avx2;
};

// Indexed by Traffic.
const BaselineForms kForms[kTrafficCount] = {
    {'A', "a = avg(a, b): read 2, write 1 in place", AverageInPlaceScalar, sse2::AverageInPlace,
     avx2::AverageInPlace},
    {'B', "d = a: read 1, write 1", CopyScalar, sse2::Copy, avx2::Copy},
    {'C', "d ^= k: read 1, write 1 in place", FlipInPlaceScalar, sse2::FlipInPlace,
     avx2::FlipInPlace},
    {'D', "d = avg(a, b): read 2, write 1", AverageIntoScalar, sse2::AverageInto,
     avx2::AverageInto},
    {'E', "d = a ^ map: map, read 1, write 1", MapAndCopyScalar, sse2::MapAndCopy,
     avx2::MapAndCopy},
    {'F', "d0 = d1 = a: read 1, write 2", CopyTwiceScalar, sse2::CopyTwice, avx2::CopyTwice},
};

uint32_t* Words(void* frame, size_t first) { return static_cast<uint32_t*>(frame) + first; }

// The frames of a traffic over the run of words from `first`: the slice's
// lines have no gap between them, so they are one run.
BaselineRun RunOf(const RenderJob& job, Traffic traffic, size_t first) {
    BaselineRun run = {};
    switch (traffic) {
        case Traffic::InPlaceTwo:
            run.out[0] = Words(job.source[0], first);
            run.in[0] = Words(job.source[1], first);
            break;
        case Traffic::CopyOne:
        case Traffic::MapAndOne:
            run.out[0] = Words(job.dest, first);
            run.in[0] = Words(job.source[0], first);
            break;
        case Traffic::InPlaceOne:
            run.out[0] = Words(job.dest, first);
            break;
        case Traffic::TwoIntoDest:
            run.out[0] = Words(job.dest, first);
            run.in[0] = Words(job.source[0], first);
            run.in[1] = Words(job.source[1], first);
            break;
        case Traffic::OneIntoTwo:
            run.out[0] = Words(job.fieldDest[0], first);
            run.out[1] = Words(job.fieldDest[1], first);
            run.in[0] = Words(job.source[0], first);
            break;
    }
    if (traffic == Traffic::MapAndOne) {
        run.map = static_cast<const uint32_t*>(static_cast<const void*>(job.map)) +
                  first * kMapWordsPerWord;
    }
    return run;
}

BaselineRun Advance(BaselineRun run, size_t words) {
    for (uint32_t*& out : run.out) out = out ? out + words : nullptr;
    for (const uint32_t*& in : run.in) in = in ? in + words : nullptr;
    if (run.map) run.map += words * kMapWordsPerWord;
    return run;
}

template <Traffic kTraffic>
void RunBaseline(const RenderSlice* slice, zova::KernelPath) {
    if (slice->rowEnd <= slice->firstRow) return;
    const RenderJob& job = *slice->job;
    const size_t words = zova::WordsPerLine(job);
    const size_t count = (slice->rowEnd - slice->firstRow) * words;
    const BaselineForms& forms = kForms[int(kTraffic)];
    const BaselineRun run = RunOf(job, kTraffic, slice->firstRow * words);
    const zova::Isa best = zova::BestIsa();
    size_t done = 0;
    if (best >= zova::Isa::Avx2) {
        done = forms.avx2(run, count);
    } else if (best >= zova::Isa::Sse2) {
        done = forms.sse2(run, count);
    }
    forms.scalar(Advance(run, done), count - done);
}

}  // namespace

zova::PathKernel BaselineKernel(Traffic traffic) {
    switch (traffic) {
        case Traffic::InPlaceTwo: return RunBaseline<Traffic::InPlaceTwo>;
        case Traffic::CopyOne: return RunBaseline<Traffic::CopyOne>;
        case Traffic::InPlaceOne: return RunBaseline<Traffic::InPlaceOne>;
        case Traffic::TwoIntoDest: return RunBaseline<Traffic::TwoIntoDest>;
        case Traffic::MapAndOne: return RunBaseline<Traffic::MapAndOne>;
        case Traffic::OneIntoTwo: return RunBaseline<Traffic::OneIntoTwo>;
    }
    return nullptr;
}

char BaselineTag(Traffic traffic) { return kForms[int(traffic)].tag; }
const char* BaselineName(Traffic traffic) { return kForms[int(traffic)].name; }

uint32_t ZOVA_CALL EmptyKernel(const RenderSlice*) { return 0; }

}  // namespace bench
