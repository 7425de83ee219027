// Processor detection. Compiled without any SIMD flag: this code must run on
// every x86 processor, including those without CPUID.
#include "processor.h"

#include <windows.h>

#include <cstring>

#include "zova32.h"

namespace zova {

ProcessorIdRecord ProcessorId;

namespace {

// The identification flag (bit 21 of EFLAGS) can be changed only on a
// processor that executes CPUID.
bool HasCpuid() {
    uint32_t before, after;
    // Saves the flags, flips bit 21 in a copy, loads the copy and reads the flags back into after;
    // the last push and pop put the original flags back.
    __asm__ volatile(
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl $0x200000, %1\n\t"
        "pushl %1\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %1\n\t"
        "pushl %0\n\t"
        "popfl"
        : "=&r"(before), "=&r"(after)
        :
        : "cc");
    // A flip that did not stick leaves bit 21 equal in both words, giving false.
    return ((before ^ after) & 0x200000u) != 0;
}

struct CpuidResult {
    uint32_t eax, ebx, ecx, edx;
};

CpuidResult Cpuid(uint32_t leaf) {
    CpuidResult r;
    // ECX is an input too, fixed at 0, since some leaves pick a sub-leaf by it.
    __asm__ volatile("cpuid"
                     : "=a"(r.eax), "=b"(r.ebx), "=c"(r.ecx), "=d"(r.edx)
                     : "a"(leaf), "c"(0));
    return r;
}

}  // namespace

uint32_t LimitProcessorCount(uint32_t reported) {
    // RenderOnWorkers fails on 0 workers, so 0 becomes 1; 64 becomes 32.
    if (reported < 1) return 1;
    if (reported > kMaxWorkers) return kMaxWorkers;
    return reported;
}

void ApplyFeatureWords(uint32_t features) {
    MMX = (features & kFeatureMmx) ? 1 : 0;
    CMOV = (features & kFeatureCmov) ? 1 : 0;
    TSC = (features & kFeatureTsc) ? 1 : 0;
}

void IdentifyProcessor() {
    // Cleared first, so without CPUID the whole record stays zero, present included, and
    // DetectProcessor then sets MMX, CMOV and TSC to 0.
    ProcessorId = ProcessorIdRecord{};
    if (HasCpuid()) {
        // Leaves 0, 1 and 2 are asked whatever maxLeaf says.
        const CpuidResult leaf0 = Cpuid(0);
        const CpuidResult leaf1 = Cpuid(1);
        const CpuidResult leaf2 = Cpuid(2);
        ProcessorId.maxLeaf = leaf0.eax;
        // The text is spread over EBX, EDX and ECX in that order, not the struct's; 12 bytes, then
        // the zero.
        std::memcpy(ProcessorId.vendor + 0, &leaf0.ebx, 4);
        std::memcpy(ProcessorId.vendor + 4, &leaf0.edx, 4);
        std::memcpy(ProcessorId.vendor + 8, &leaf0.ecx, 4);
        ProcessorId.vendor[12] = '\0';
        ProcessorId.signature = leaf1.eax;
        ProcessorId.features = leaf1.edx;
        std::memcpy(ProcessorId.descriptors + 0, &leaf2.eax, 4);
        std::memcpy(ProcessorId.descriptors + 4, &leaf2.ebx, 4);
        std::memcpy(ProcessorId.descriptors + 8, &leaf2.ecx, 4);
        std::memcpy(ProcessorId.descriptors + 12, &leaf2.edx, 4);
        ProcessorId.present = 1;
    }
}

void DetectProcessor() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    Processors = LimitProcessorCount(info.dwNumberOfProcessors);
    IdentifyProcessor();
    // Needs the features word that IdentifyProcessor has just filled.
    ApplyFeatureWords(ProcessorId.features);
}

}  // namespace zova
