#include "baselines.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <cstring>

#include "frame.h"
#include "isa.h"

namespace bench {

namespace {

// The slice's lines of a frame as one run of words: the lines have no gap.
struct LineRun {
    size_t first, count;
};

LineRun RunOf(const RenderSlice* slice) {
    const RenderJob& job = *slice->job;
    const size_t words = zova::WordsPerLine(job);
    if (slice->rowEnd <= slice->firstRow) return {0, 0};
    return {slice->firstRow * words, (slice->rowEnd - slice->firstRow) * words};
}

}  // namespace

uint32_t ZOVA_CALL CopyBaseline(const RenderSlice* slice) {
    const LineRun run = RunOf(slice);
    const uint32_t* from = static_cast<const uint32_t*>(slice->job->source[1]) + run.first;
    uint32_t* to = static_cast<uint32_t*>(slice->job->dest) + run.first;
    std::memcpy(to, from, run.count * sizeof(uint32_t));
    return 0;
}

namespace {

// a = (a + b + 1) >> 1 per byte over a run of words, the widest steps first.
__attribute__((target("avx2"))) size_t AverageAvx2(uint32_t* a, const uint32_t* b, size_t count) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a + i), _mm256_avg_epu8(va, vb));
    }
    return i;
}

__attribute__((target("sse2"))) void AverageSse2(uint32_t* a, const uint32_t* b, size_t i, size_t count) {
    for (; i + 4 <= count; i += 4) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(a + i), _mm_avg_epu8(va, vb));
    }
    for (; i < count; ++i) {
        const __m128i va = _mm_cvtsi32_si128(int(a[i]));
        const __m128i vb = _mm_cvtsi32_si128(int(b[i]));
        a[i] = uint32_t(_mm_cvtsi128_si32(_mm_avg_epu8(va, vb)));
    }
}

}  // namespace

uint32_t ZOVA_CALL AverageBaseline(const RenderSlice* slice) {
    const LineRun run = RunOf(slice);
    uint32_t* a = static_cast<uint32_t*>(slice->job->source[0]) + run.first;
    const uint32_t* b = static_cast<const uint32_t*>(slice->job->source[1]) + run.first;
    const size_t done = zova::BestIsa() >= zova::Isa::Avx2 ? AverageAvx2(a, b, run.count) : 0;
    AverageSse2(a, b, done, run.count);
    return 0;
}

uint32_t ZOVA_CALL EmptyKernel(const RenderSlice*) { return 0; }

}  // namespace bench
