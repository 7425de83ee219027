// Every SIMD form of a kernel's arithmetic (MMX, SSE2 and AVX2 instructions,
// as far as the processor has them) against its scalar form on the same
// job, the same frames and the same slices: every byte of every buffer must
// come out the same. Weights, scales and maps outside what the SIMD forms
// are exact for must reach the scalar form, so they are fuzzed too. And the
// band split must not show: where Render's bands cover the lines between
// the margins exactly (marginY not above height / workers), the frames come
// out as from one band.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "bands.h"
#include "kernel_cases.h"

namespace {

void Compare(const zova_fuzz::KernelCase& c, const zova_fuzz::Snapshot& got, const char* what,
             const zova_fuzz::Snapshot& expected, const char* expectedWhat) {
    for (int slot = 0; slot < zova_fuzz::kSlots; ++slot) {
        for (size_t i = 0; i < got[slot].size(); ++i) {
            if (got[slot][i] == expected[slot][i]) continue;
            zova_fuzz::Finding(c, "buffer %d byte %zu: %02X %s, %02X %s", slot, i, got[slot][i],
                               what, expected[slot][i], expectedWhat);
        }
    }
}

}  // namespace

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
        const std::string on = std::string("on ") + zova::IsaName(c.path.isa);
        Compare(c, zova_fuzz::Take(c), on.c_str(), scalar, "on the scalar form");
    }
    if (c.workers > 1 && c.job.marginY <= c.job.height / c.workers) {
        c.path.isa = zova::Isa::Scalar;
        c.slices.resize(1);
        zova::PlanBands(&c.job, 1, c.slices.data());
        zova_fuzz::Restore(c, start);
        zova_fuzz::RunCase(c, c.path);
        Compare(c, zova_fuzz::Take(c), "in one band", scalar, "in Render's bands");
    }
    return 0;
}
