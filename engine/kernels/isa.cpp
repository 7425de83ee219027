// Detection of the SIMD instruction sets. Compiled without SIMD flags, so it
// runs on any x86 processor.
#include "isa.h"

#include <cpuid.h>

#include <cstdint>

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

Isa DetectIsa() {
    unsigned eax, ebx, ecx, edx;
    // __get_cpuid reports 0 on a processor without CPUID.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return Isa::Scalar;
    if ((edx & bit_SSE2) && HasAvx2(ecx)) return Isa::Avx2;
    if (edx & bit_SSE2) return Isa::Sse2;
    if (edx & bit_MMX) return Isa::Mmx;
    return Isa::Scalar;
}

const Isa kBestIsa = DetectIsa();

}  // namespace

Isa BestIsa() { return kBestIsa; }

const char* IsaName(Isa isa) {
    switch (isa) {
        case Isa::Scalar: return "scalar";
        case Isa::Mmx: return "mmx";
        case Isa::Sse2: return "sse2";
        case Isa::Avx2: return "avx2";
    }
    return "?";
}

}  // namespace zova
