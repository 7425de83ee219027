// Detection of the SIMD instruction sets. Compiled without SIMD flags.
#include <cpuid.h>
#include <mmintrin.h>

#include "simd.h"

namespace zova {

namespace {

Simd DetectSimd() {
    unsigned eax, ebx, ecx, edx;
    // __get_cpuid reports 0 on a processor without CPUID.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return Simd::None;
    if (edx & bit_SSE2) return Simd::Sse2;
    if (edx & bit_MMX) return Simd::Mmx;
    return Simd::None;
}

const Simd kBestSimd = DetectSimd();

}  // namespace

Simd BestSimd() { return kBestSimd; }

ZOVA_TARGET_MMX void ClearMmxState() { _mm_empty(); }

}  // namespace zova
