// Processor identification and the detection that gives the shared words
// Processors, MMX, CMOV and TSC their first values.
#pragma once

#include <cstdint>

namespace zova {

// The raw CPUID results of this process, zero until DetectProcessor or
// IdentifyProcessor runs.
struct ProcessorIdRecord {
    uint32_t signature;       // EAX of leaf 1: stepping, model, family
    uint32_t maxLeaf;         // EAX of leaf 0
    char vendor[13];          // EBX, EDX, ECX of leaf 0, zero-terminated
    uint32_t features;        // EDX of leaf 1
    uint8_t descriptors[16];  // EAX, EBX, ECX, EDX of leaf 2, little-endian
    uint32_t present;         // 1 when the processor executes CPUID
};

// Feature bits of CPUID leaf 1, EDX.
constexpr uint32_t kFeatureTsc = 1u << 4;
constexpr uint32_t kFeatureCmov = 1u << 15;
constexpr uint32_t kFeatureMmx = 1u << 23;

extern ProcessorIdRecord ProcessorId;

// The most workers one Render call can use.
constexpr uint32_t kMaxWorkers = 32;

// Clamps a processor count that the system reported into 1..kMaxWorkers.
uint32_t LimitProcessorCount(uint32_t reported);

// Sets MMX, CMOV and TSC from a leaf-1 feature word, each as 0 or 1.
void ApplyFeatureWords(uint32_t features);

// Fills ProcessorId and nothing else: a process that is not the first to
// attach the library keeps its own record but leaves the shared words alone.
void IdentifyProcessor();

// Fills ProcessorId and sets Processors, MMX, CMOV and TSC.
void DetectProcessor();

}  // namespace zova
