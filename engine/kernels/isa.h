// The instruction sets that can carry a kernel's arithmetic, and the widest
// one this processor executes.
#pragma once

namespace zova {

// In order of width: a processor that executes one executes those before it.
enum class Isa { Scalar, Mmx, Sse2, Avx2 };
constexpr int kIsaCount = 4;

// 32-bit words in one register of each: what a SIMD form handles per step.
constexpr unsigned kWordsPerStep[kIsaCount] = {1, 2, 4, 8};

// The widest Isa that this processor (and for AVX2 the system, which must
// save the 256-bit registers) executes; detected once.
Isa BestIsa();

// "scalar", "mmx", "sse2" or "avx2".
const char* IsaName(Isa isa);

}  // namespace zova
