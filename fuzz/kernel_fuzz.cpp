// Every kernel on small guarded frames, on every path the processor has
// (the export itself for the widest one):
// first with jobs and slices Render can produce, then with the values the
// kernels take unchecked. A kernel must not fault, must leave the x87
// registers free, and must change nothing but the words of its slices in
// the frames it writes.
#include <fuzzer/FuzzedDataProvider.h>

#include "kernel_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    zova_fuzz::KernelCase c;
    zova_fuzz::DecodeCase(input, &c);
    const zova_fuzz::Snapshot before = zova_fuzz::Take(c);
    zova_fuzz::RunCase(c, c.path, true);
    zova_fuzz::CheckWrites(c, before);
    return 0;
}
