// The processor and memory texts of the About window, from figures given.
#include "system_description.h"

#include <cstring>
#include <cwchar>

namespace zova {

namespace {

// Appends `piece` to the terminated text in `text` only if all of it fits
// with the terminator; returns whether it did.
template <unsigned N>
bool AppendWhole(wchar_t (&text)[N], const wchar_t* piece) {
    const size_t used = std::wcslen(text);
    const size_t length = std::wcslen(piece);
    if (used + length >= N) return false;
    std::wmemcpy(text + used, piece, length + 1);
    return true;
}

// Copies as much of `source` as fits, always terminated.
template <unsigned N>
void CopyCut(wchar_t (&text)[N], const wchar_t* source) {
    const size_t length = std::wcslen(source);
    const size_t kept = length < N - 1 ? length : N - 1;
    std::wmemcpy(text, source, kept);
    text[kept] = L'\0';
}

// Formats into `text`, replacing it. Every format used here fits its text,
// and swprintf never writes past the count it is given.
template <unsigned N, typename... Args>
void Format(wchar_t (&text)[N], const wchar_t* format, Args... args) {
    if (std::swprintf(text, N, format, args...) < 0) text[0] = L'\0';
}

void WriteModelStepping(SystemTexts& texts, unsigned model, unsigned stepping) {
    Format(texts.processorDetail, L"Model %u Stepping %u", model, stepping);
}

// The line each recognised leaf-2 descriptor byte adds; every other byte,
// the TLB descriptors 0x01 to 0x04 among them, adds none.
const wchar_t* CacheLine(uint8_t descriptor) {
    switch (descriptor) {
        case 0x06: return L"L1 8 KB Code";
        case 0x08: return L"L1 16 KB Code";
        case 0x0A: return L"L1 8 KB Data";
        case 0x0C: return L"L1 16 KB Data";
        case 0x40: return L"L2 0 KB";
        case 0x41: return L"L2 128 KB";
        case 0x42: return L"L2 256 KB";
        case 0x43: return L"L2 512 KB";
        case 0x44: return L"L2 1 MB";
        default: return nullptr;
    }
}

// A "\n" and the line, both or neither.
bool AppendDetailLine(SystemTexts& texts, const wchar_t* line) {
    wchar_t piece[kProcessorDetailChars];
    Format(piece, L"\n%ls", line);
    return AppendWhole(texts.processorDetail, piece);
}

void DescribeIntel(const SystemFacts& facts, SystemTexts& texts) {
    const unsigned model = facts.revision >> 8;
    const unsigned stepping = facts.revision & 0xFF;
    switch (facts.level) {
        case 6:
            CopyCut(texts.processorName, model == 3 ? L"Intel Pentium II" : L"Intel Pentium Pro");
            WriteModelStepping(texts, model, stepping);
            break;
        case 386:
            CopyCut(texts.processorName, L"Intel 386");
            break;
        case 486:
            CopyCut(texts.processorName, L"Intel 486");
            if (facts.id.present) {
                WriteModelStepping(texts, (facts.id.signature >> 4) & 0xF, facts.id.signature & 0xF);
            } else if ((facts.revision >> 8) == 0xFF && ((facts.revision >> 4) & 0xF) >= 0xA) {
                // Without CPUID the system's revision word of a 486 reads
                // 0xFFyz: model y - 0xA, stepping z. Its other form names
                // a stepping letter, which has no model to show.
                WriteModelStepping(texts, ((facts.revision >> 4) & 0xF) - 0xA, facts.revision & 0xF);
            }
            break;
        case 586:
            CopyCut(texts.processorName, L"Intel Pentium");
            WriteModelStepping(texts, model, stepping);
            break;
        default:
            Format(texts.processorName, L"Processor level %u", unsigned(facts.level));
            Format(texts.processorDetail, L"Processor revision %04X", unsigned(facts.revision));
            break;
    }
}

}  // namespace

void DescribeArchitecture(const SystemFacts& facts, SystemTexts& texts) {
    switch (facts.architecture) {
        case kArchitectureUnknown:
            CopyCut(texts.processorName, L"Unknown processor architecture");
            break;
        case kArchitectureIntel:
            DescribeIntel(facts, texts);
            break;
        case kArchitectureMips:
            Format(texts.processorName, L"MIPS R%u000", unsigned(facts.level));
            break;
        case kArchitectureAlpha: {
            const wchar_t letter = wchar_t(L'A' + (facts.revision >> 8));
            Format(texts.processorName, L"DEC Alpha %u", unsigned(facts.level));
            Format(texts.processorDetail, L"Model %lc Pass %u", letter, unsigned(facts.revision & 0xFF));
            break;
        }
        case kArchitecturePowerPc:
            Format(texts.processorName, L"PowerPC level %u", unsigned(facts.level));
            break;
        default:
            break;  // both texts stay empty
    }
}

void DescribeProcessor(const ProcessorIdRecord& id, const wchar_t* vendorName, uint32_t cmov,
                       uint32_t mmx, SystemTexts& texts) {
    if (id.present) {
        const unsigned family = (id.signature >> 8) & 0xF;
        const unsigned model = (id.signature >> 4) & 0xF;
        const unsigned stepping = id.signature & 0xF;
        if (std::memcmp(id.vendor, "GenuineIntel", 12) == 0) {
            switch (family) {
                case 4: CopyCut(texts.processorName, L"Intel 486"); break;
                case 5: CopyCut(texts.processorName, L"Intel Pentium"); break;
                case 6:
                    CopyCut(texts.processorName,
                            model == 3 ? L"Intel Pentium II" : L"Intel Pentium Pro");
                    break;
                default: Format(texts.processorName, L"Intel P%u", family); break;
            }
            WriteModelStepping(texts, model, stepping);
        } else {
            CopyCut(texts.processorName, vendorName);
            Format(texts.processorDetail, L"Family %u\nModel %u Stepping %u", family, model,
                   stepping);
        }
    }
    if (cmov == 1 && !AppendDetailLine(texts, L"CMOV available")) return;
    if (mmx == 1 && !AppendDetailLine(texts, L"MMX")) return;
    if (id.maxLeaf < 2) return;
    // Byte 0 of leaf 2 is its repeat count, not a descriptor.
    for (int i = 15; i >= 1; --i) {
        const wchar_t* line = CacheLine(id.descriptors[i]);
        if (line && !AppendDetailLine(texts, line)) return;
    }
}

void DescribeMemory(uint64_t totalPhysicalBytes, SystemTexts& texts) {
    constexpr uint64_t kMiB = 1048576;
    // (bytes + 1.5 MiB) / 1 MiB, split so that no sum can overflow.
    uint64_t amount = totalPhysicalBytes / kMiB + (totalPhysicalBytes % kMiB + 1572864) / kMiB;
    // More than eight digits would not fit the text; such a machine is
    // counted in larger units, truncated (2^64 bytes are 16777216 TB).
    const wchar_t* unit = L"MB";
    if (amount > 99999999) {
        amount /= 1024;
        unit = L"GB";
    }
    if (amount > 99999999) {
        amount /= 1024;
        unit = L"TB";
    }
    Format(texts.memoryText, L"RAM %u %ls", unsigned(amount), unit);
}

void ComposeInfo(uint32_t processors, SystemTexts& texts) {
    CopyCut(texts.infoHeading, texts.processorName);
    texts.infoBlock[0] = L'\0';
    if (processors > 1) Format(texts.infoBlock, L"%u Processors\n", unsigned(processors));
    // The longest count line, detail and memory line together take 165
    // characters of the block's 255.
    AppendWhole(texts.infoBlock, texts.processorDetail);
    AppendWhole(texts.infoBlock, L"\n");
    AppendWhole(texts.infoBlock, texts.memoryText);
}

void DescribeSystem(const SystemFacts& facts, SystemTexts& texts) {
    texts = SystemTexts{};
    DescribeArchitecture(facts, texts);
    DescribeProcessor(facts.id, facts.vendorName, facts.cmov, facts.mmx, texts);
    DescribeMemory(facts.totalPhysicalBytes, texts);
    ComposeInfo(facts.processors, texts);
}

}  // namespace zova
