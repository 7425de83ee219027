/*
 * Picks and runs the baseline loops behind the benchmark tables: one kernel per memory traffic,
 * handed out by BaselineKernel as a plain function pointer. A run turns the slice's lines into one
 * span of words, gives the whole vectors to the widest form that the path and the processor both
 * allow, and lets the scalar form finish the rest. The table kForms ties each traffic to its
 * letter, its text and its four loops, so its rows must stay in the order of the Traffic
 * enumerators. Nothing here is written to shared state; the frames come from the job of the slice.
 */
#include "baselines.h"

#include <algorithm>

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
    // AverageWord needs no wider type: for bytes 3 and 6, (3 | 6) - ((3 ^ 6) >> 1) = 7 - 2 = 5,
    // the rounded-up mean. Its mask drops the bit that the shift brings in from the next byte, and
    // no byte borrows from its neighbour.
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
        // Frame word 2 folds map words 14 to 20.
        for (size_t k = 0; k < kMapWordsPerWord; ++k) folded ^= run.map[i * kMapWordsPerWord + k];
        run.out[0][i] = run.in[0][i] ^ folded;
    }
    return count;
}
BENCH_BASELINE_STEPS(CopyTwiceScalar) {
    for (size_t i = 0; i < count; ++i) run.out[0][i] = run.out[1][i] = run.in[0][i];
    return count;
}

// The scalar form must take any count, zero included, and is never null; the other three may stop
// short and return how far they got.
struct BaselineForms {
    char tag;
    const char* name;
    BaselineSteps scalar, sse2, avx2, avx512;
};

// Indexed by Traffic.
const BaselineForms kForms[kTrafficCount] = {
    {'A', "a = avg(a, b): read 2, write 1 in place", AverageInPlaceScalar, sse2::AverageInPlace,
     avx2::AverageInPlace, avx512::AverageInPlace},
    {'B', "d = a: read 1, write 1", CopyScalar, sse2::Copy, avx2::Copy, avx512::Copy},
    {'C', "d ^= k: read 1, write 1 in place", FlipInPlaceScalar, sse2::FlipInPlace,
     avx2::FlipInPlace, avx512::FlipInPlace},
    {'D', "d = avg(a, b): read 2, write 1", AverageIntoScalar, sse2::AverageInto,
     avx2::AverageInto, avx512::AverageInto},
    {'E', "d = a ^ map: map, read 1, write 1", MapAndCopyScalar, sse2::MapAndCopy,
     avx2::MapAndCopy, avx512::MapAndCopy},
    {'F', "d0 = d1 = a: read 1, write 2", CopyTwiceScalar, sse2::CopyTwice, avx2::CopyTwice,
     avx512::CopyTwice},
};

// The offset is in 32-bit words, not bytes.
uint32_t* Words(void* frame, size_t first) { return static_cast<uint32_t*>(frame) + first; }

// The frames of a traffic over the run of words from `first`: the slice's
// lines have no gap between them, so they are one run.
BaselineRun RunOf(const RenderJob& job, Traffic traffic, size_t first) {
    // Pointers that a traffic does not use stay null, which Advance relies on.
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
            // The frame is both read and written through out[0], so in[0] stays null.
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
        // The map moves seven words for each frame word: a slice starting at word 1920 starts at
        // map word 13440.
        run.map = static_cast<const uint32_t*>(static_cast<const void*>(job.map)) +
                  first * kMapWordsPerWord;
    }
    return run;
}

// Works on its own copy, so the caller's run keeps its start. Null pointers stay null instead of
// being offset.
BaselineRun Advance(BaselineRun run, size_t words) {
    for (uint32_t*& out : run.out) out = out ? out + words : nullptr;
    for (const uint32_t*& in : run.in) in = in ? in + words : nullptr;
    if (run.map) run.map += words * kMapWordsPerWord;
    return run;
}

// The vector form of the widest instruction set at or below `isa`; null
// below SSE2.
BaselineSteps VectorForm(const BaselineForms& forms, zova::Isa isa) {
    switch (isa) {
        case zova::Isa::Avx512: return forms.avx512;
        case zova::Isa::Avx2: return forms.avx2;
        case zova::Isa::Sse2: return forms.sse2;
        case zova::Isa::Mmx:
        case zova::Isa::Scalar: break;
    }
    return nullptr;
}

// On the instructions the path names (never wider than the processor's).
template <Traffic kTraffic>
void RunBaseline(const RenderSlice* slice, zova::KernelPath path) {
    // Leaves before the subtraction below, which would turn reversed rows into a huge count.
    if (slice->rowEnd <= slice->firstRow) return;
    const RenderJob& job = *slice->job;
    const size_t words = zova::WordsPerLine(job);
    const size_t count = (slice->rowEnd - slice->firstRow) * words;
    const BaselineForms& forms = kForms[int(kTraffic)];
    const BaselineRun run = RunOf(job, kTraffic, slice->firstRow * words);
    // The minimum relies on the Isa enumerators rising from narrow to wide.
    const BaselineSteps vector = VectorForm(forms, std::min(path.isa, zova::BestIsa()));
    // With 1003 words on AVX2, eight to a vector, the vector form does 1000 and the scalar form
    // the last 3. Without a vector form, done is 0 and the scalar form does them all.
    const size_t done = vector != nullptr ? vector(run, count) : 0;
    forms.scalar(Advance(run, done), count - done);
}

}  // namespace

// A PathKernel receives only a slice and a path, so the traffic is fixed as a template argument,
// one instance for each.
zova::PathKernel BaselineKernel(Traffic traffic) {
    switch (traffic) {
        case Traffic::InPlaceTwo: return RunBaseline<Traffic::InPlaceTwo>;
        case Traffic::CopyOne: return RunBaseline<Traffic::CopyOne>;
        case Traffic::InPlaceOne: return RunBaseline<Traffic::InPlaceOne>;
        case Traffic::TwoIntoDest: return RunBaseline<Traffic::TwoIntoDest>;
        case Traffic::MapAndOne: return RunBaseline<Traffic::MapAndOne>;
        case Traffic::OneIntoTwo: return RunBaseline<Traffic::OneIntoTwo>;
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

// The index is not checked, so the traffic must be one of the enumerators.
char BaselineTag(Traffic traffic) { return kForms[int(traffic)].tag; }
const char* BaselineName(Traffic traffic) { return kForms[int(traffic)].name; }

uint32_t ZOVA_CALL EmptyKernel(const RenderSlice*) { return 0; }

}  // namespace bench
