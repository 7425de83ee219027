// Detection of the SIMD instruction sets. Compiled without SIMD flags.
#include <cpuid.h>
#include <mmintrin.h>

#include <cstdint>

#include "simd.h"

namespace zova {

namespace {

// The register state the system saves on a task switch (XCR0).
uint32_t SavedRegisterState() {
    uint32_t eax, edx;
    __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
    return eax;
}

bool HasAvx2(unsigned leaf1Ecx) {
    constexpr uint32_t kSseAndAvxState = 0x6;
    if (!(leaf1Ecx & bit_OSXSAVE) || !(leaf1Ecx & bit_AVX)) return false;
    if ((SavedRegisterState() & kSseAndAvxState) != kSseAndAvxState) return false;
    unsigned eax, ebx, ecx, edx;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & bit_AVX2);
}

Simd DetectSimd() {
    unsigned eax, ebx, ecx, edx;
    // __get_cpuid reports 0 on a processor without CPUID.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return Simd::None;
    if ((edx & bit_SSE2) && HasAvx2(ecx)) return Simd::Avx2;
    if (edx & bit_SSE2) return Simd::Sse2;
    if (edx & bit_MMX) return Simd::Mmx;
    return Simd::None;
}

const Simd kBestSimd = DetectSimd();

}  // namespace

Simd BestSimd() { return kBestSimd; }

ZOVA_TARGET_MMX void ClearMmxState() { _mm_empty(); }

}  // namespace zova
