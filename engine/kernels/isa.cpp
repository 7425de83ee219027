// Detection of the SIMD instruction sets. Compiled without SIMD flags, so it
// runs on any x86 processor.
#include "isa.h"

#include <cpuid.h>

namespace zova {

namespace {

// CPUID leaf 1.
constexpr uint32_t kEdxMmx = 1u << 23;
constexpr uint32_t kEdxSse2 = 1u << 26;
constexpr uint32_t kEcxOsXsave = 1u << 27;
constexpr uint32_t kEcxAvx = 1u << 28;
// CPUID leaf 7, sub-leaf 0, EBX.
constexpr uint32_t kEbxAvx2 = 1u << 5;
constexpr uint32_t kEbxAvx512F = 1u << 16;
constexpr uint32_t kEbxAvx512Bw = 1u << 30;
constexpr uint32_t kEbxAvx512Vl = 1u << 31;
// XCR0: the SSE and AVX state (bits 1, 2); the opmask, ZMM_Hi256 and
// Hi16_ZMM state (bits 5, 6, 7).
constexpr uint32_t kXcr0Avx = 0x06;
constexpr uint32_t kXcr0Avx512 = 0xE6;

bool HasAll(uint32_t word, uint32_t bits) { return (word & bits) == bits; }

// The register state the system saves on a task switch (XCR0); only where
// OSXSAVE says XGETBV may be executed.
uint32_t SavedRegisterState() {
    uint32_t eax, edx;
    __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
    return eax;
}

const Isa kBestIsa = IsaOf(ReadProcessorWords());

}  // namespace

Isa IsaOf(const ProcessorWords& w) {
    if (!(w.leaf1Edx & kEdxSse2)) return (w.leaf1Edx & kEdxMmx) ? Isa::Mmx : Isa::Scalar;
    const bool avxState = HasAll(w.leaf1Ecx, kEcxOsXsave | kEcxAvx) && HasAll(w.xcr0, kXcr0Avx);
    if (!avxState || !(w.leaf7Ebx & kEbxAvx2)) return Isa::Sse2;
    if (HasAll(w.leaf7Ebx, kEbxAvx512F | kEbxAvx512Bw | kEbxAvx512Vl) &&
        HasAll(w.xcr0, kXcr0Avx512)) {
        return Isa::Avx512;
    }
    return Isa::Avx2;
}

ProcessorWords ReadProcessorWords() {
    ProcessorWords words = {0, 0, 0, 0};
    unsigned eax, ebx, ecx, edx;
    // __get_cpuid reports 0 on a processor without CPUID or without the leaf.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return words;
    words.leaf1Ecx = ecx;
    words.leaf1Edx = edx;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) words.leaf7Ebx = ebx;
    if (words.leaf1Ecx & kEcxOsXsave) words.xcr0 = SavedRegisterState();
    return words;
}

Isa BestIsa() { return kBestIsa; }

const char* IsaName(Isa isa) {
    switch (isa) {
        case Isa::Scalar: return "scalar";
        case Isa::Mmx: return "mmx";
        case Isa::Sse2: return "sse2";
        case Isa::Avx2: return "avx2";
        case Isa::Avx512: return "avx512";
    }
    return "?";
}

}  // namespace zova
