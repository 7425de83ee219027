// The instruction sets that can carry a kernel's arithmetic, and the widest
// one this processor executes.
#pragma once

#include <cstdint>

namespace zova {

// In order of width: a processor that executes one executes those before it.
// Avx512 is AVX-512 F, BW and VL (the byte and word operations, also on 128
// and 256 bits); in 32-bit code only zmm0-zmm7 exist.
enum class Isa { Scalar, Mmx, Sse2, Avx2, Avx512 };
constexpr int kIsaCount = 5;

// 32-bit words in one register of each: what a SIMD form handles per step.
constexpr unsigned kWordsPerStep[kIsaCount] = {1, 2, 4, 8, 16};

// What the detection reads of the processor and the system: CPUID leaf 1's
// ECX and EDX, leaf 7 (sub-leaf 0) EBX, and XCR0 (XGETBV 0), the register
// state the system saves on a task switch. A word that cannot be read is 0:
// everything without CPUID, leaf 7 where the processor has no such leaf,
// XCR0 where the system has not enabled XSAVE (OSXSAVE clear).
struct ProcessorWords {
    uint32_t leaf1Ecx, leaf1Edx;
    uint32_t leaf7Ebx;
    uint32_t xcr0;
};

// The widest Isa those words allow: AVX2 where the system saves the SSE and
// AVX state, AVX-512 where it also saves the opmask, ZMM_Hi256 and Hi16_ZMM
// state. A pure function of the words, so it is tested with a table.
Isa IsaOf(const ProcessorWords& words);

// The words of this processor and system.
ProcessorWords ReadProcessorWords();

// IsaOf(ReadProcessorWords()), detected once.
Isa BestIsa();

// "scalar", "mmx", "sse2", "avx2" or "avx512".
const char* IsaName(Isa isa);

}  // namespace zova
