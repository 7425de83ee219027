// Every SIMD form of a kernel's arithmetic (MMX, SSE2 and AVX2 instructions,
// as far as the processor has them) against its scalar form on the same
// job, the same frames and the same slices: every byte of every buffer must
// come out the same. Weights, scales and maps outside what the SIMD forms
// are exact for must reach the scalar form, so they are fuzzed too.
#include <fuzzer/FuzzedDataProvider.h>

#include "kernel_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    zova_fuzz::KernelCase c;
    zova_fuzz::DecodeCase(input, &c);
    const zova_fuzz::Snapshot start = zova_fuzz::Take(c);
    const zova::Arithmetic arithmetic = c.path.arithmetic;
    zova_fuzz::RunCase(c, {arithmetic, zova::Isa::Scalar});
    const zova_fuzz::Snapshot scalar = zova_fuzz::Take(c);
    for (int isa = int(zova::Isa::Mmx); isa <= int(zova::BestIsa()); ++isa) {
        c.path.isa = zova::Isa(isa);
        zova_fuzz::Restore(c, start);
        zova_fuzz::RunCase(c, c.path);
        const zova_fuzz::Snapshot simd = zova_fuzz::Take(c);
        for (int slot = 0; slot < zova_fuzz::kSlots; ++slot) {
            for (size_t i = 0; i < simd[slot].size(); ++i) {
                if (simd[slot][i] == scalar[slot][i]) continue;
                zova_fuzz::Finding(c, "buffer %d byte %zu: %02X on %s, %02X on the scalar form", slot,
                                   i, simd[slot][i], zova::IsaName(c.path.isa), scalar[slot][i]);
            }
        }
    }
    return 0;
}
