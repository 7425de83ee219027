// The describing half of the system information: turns what the system and
// CPUID reported into the About window's processor and memory texts. Pure
// code with no system calls, so any figures can be fed to it.
#pragma once

#include <cstdint>

#include "processor.h"

namespace zova {

// Text sizes in UTF-16 characters, terminator included.
constexpr unsigned kProcessorNameChars = 48;
constexpr unsigned kProcessorDetailChars = 136;
constexpr unsigned kMemoryTextChars = 16;
constexpr unsigned kInfoHeadingChars = 32;
constexpr unsigned kInfoBlockChars = 256;

// The texts of one process. Every text is always terminated.
struct SystemTexts {
    wchar_t processorName[kProcessorNameChars];      // name of the processor
    wchar_t processorDetail[kProcessorDetailChars];  // model, feature and cache lines
    wchar_t memoryText[kMemoryTextChars];            // "RAM %u MB"
    wchar_t infoHeading[kInfoHeadingChars];          // processorName, drawn in bold
    wchar_t infoBlock[kInfoBlockChars];              // count, detail and memory lines
};

// Architectures of the system's processor information.
constexpr uint16_t kArchitectureIntel = 0;
constexpr uint16_t kArchitectureMips = 1;
constexpr uint16_t kArchitectureAlpha = 2;
constexpr uint16_t kArchitecturePowerPc = 3;
constexpr uint16_t kArchitectureUnknown = 0xFFFF;

// Everything the texts are made from.
struct SystemFacts {
    uint16_t architecture;  // as the system reports it
    uint16_t level;         // processor level
    uint16_t revision;      // processor revision: model in the high byte
    uint32_t processors;    // processor count, as detection sets Processors
    uint32_t cmov;          // 1 when the processor has CMOV
    uint32_t mmx;           // 1 when the processor has MMX
    ProcessorIdRecord id;
    // The 12 characters of id.vendor converted from the ANSI code page; the
    // conversion is the system's, so it is done before the describing.
    wchar_t vendorName[13];
    uint64_t totalPhysicalBytes;
};

// Names the processor from the system's own report (architecture, level,
// revision); writes processorName and, for some processors, processorDetail.
void DescribeArchitecture(const SystemFacts& facts, SystemTexts& texts);

// Names the processor from CPUID where it has it, then appends the CMOV and
// MMX lines and one line per recognised cache descriptor. A line that would
// not fit whole into processorDetail is left out, and so is every line after
// it: the detail is cut at a line boundary.
void DescribeProcessor(const ProcessorIdRecord& id, const wchar_t* vendorName, uint32_t cmov,
                       uint32_t mmx, SystemTexts& texts);

// Writes memoryText from the total physical memory in bytes.
void DescribeMemory(uint64_t totalPhysicalBytes, SystemTexts& texts);

// Copies the name into infoHeading and builds infoBlock from the processor
// count, processorDetail and memoryText.
void ComposeInfo(uint32_t processors, SystemTexts& texts);

// Empties the texts, then runs all of the above in order.
void DescribeSystem(const SystemFacts& facts, SystemTexts& texts);

}  // namespace zova
