// The instruction sets a kernel can carry its arithmetic on, and the one this
// processor offers. SIMD functions are compiled for their instruction set by
// attribute, so the rest of the engine stays runnable on any x86 processor.
#pragma once

#define ZOVA_TARGET_MMX __attribute__((target("mmx")))
#define ZOVA_TARGET_SSE2 __attribute__((target("sse2")))

namespace zova {

// In order of width: a processor that executes one executes those before it.
enum class Simd { None, Mmx, Sse2, Avx2 };

// The widest of Simd that this processor (and for AVX2 the system, which
// must save the 256-bit registers) executes; detected once.
Simd BestSimd();

// Empties the MMX state after code that used MMX registers, so that
// floating-point code after it on the same thread works.
void ClearMmxState();

}  // namespace zova
