// Any processor report, ProcessorId bytes and memory figure: the texts of
// the About window are always terminated inside their sizes, whatever they
// held before; the heading is the name cut to its size; the memory line is
// "RAM", at most eight digits and a unit; the detail is cut only at a line
// boundary; and the block holds the count line, the whole detail and the
// memory line.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "system_description.h"

namespace {

using namespace zova;

[[noreturn]] void Finding(const char* what, const wchar_t* text) {
    std::fprintf(stderr, "FINDING: %s: \"%ls\"\n", what, text);
    std::abort();
}

template <unsigned N>
void CheckTerminated(const wchar_t (&text)[N], const char* name) {
    if (std::wmemchr(text, L'\0', N) == nullptr) {
        std::fprintf(stderr, "FINDING: %s is not terminated inside its %u characters\n", name, N);
        std::abort();
    }
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.compare(0, std::wcslen(prefix), prefix) == 0; }

// A whole line of the detail: the processor's lines, the features, a cache.
bool IsWholeDetailLine(const std::wstring& line) {
    for (const wchar_t* known : {L"CMOV available", L"MMX", L"L1 8 KB Code", L"L1 16 KB Code",
                                 L"L1 8 KB Data", L"L1 16 KB Data", L"L2 0 KB", L"L2 128 KB",
                                 L"L2 256 KB", L"L2 512 KB", L"L2 1 MB"}) {
        if (line == known) return true;
    }
    return StartsWith(line, L"Model ") || StartsWith(line, L"Family ") ||
           StartsWith(line, L"Processor revision ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    SystemFacts facts = {};
    facts.architecture = input.PickValueInArray<uint16_t>(
        {kArchitectureIntel, kArchitectureMips, kArchitectureAlpha, kArchitecturePowerPc,
         kArchitectureUnknown, input.ConsumeIntegral<uint16_t>()});
    facts.level = input.PickValueInArray<uint16_t>({3, 4, 5, 6, 386, 486, 586, input.ConsumeIntegral<uint16_t>()});
    facts.revision = input.ConsumeIntegral<uint16_t>();
    facts.processors = input.ConsumeIntegral<uint32_t>();
    facts.cmov = input.ConsumeBool() ? 1 : input.ConsumeIntegral<uint32_t>();
    facts.mmx = input.ConsumeBool() ? 1 : input.ConsumeIntegral<uint32_t>();
    facts.totalPhysicalBytes = input.ConsumeIntegral<uint64_t>();
    ProcessorIdRecord& id = facts.id;
    id.signature = input.ConsumeIntegral<uint32_t>();
    id.maxLeaf = input.ConsumeIntegral<uint32_t>();
    id.features = input.ConsumeIntegral<uint32_t>();
    id.present = input.ConsumeBool() ? 1 : input.ConsumeIntegral<uint32_t>();
    if (input.ConsumeBool()) {
        std::memcpy(id.vendor, "GenuineIntel", 13);
    } else {
        input.ConsumeData(id.vendor, 13);
    }
    input.ConsumeData(id.descriptors, sizeof id.descriptors);
    // The system's conversion gives at most 12 UTF-16 units and a terminator.
    for (int i = 0; i < 12; ++i) facts.vendorName[i] = wchar_t(input.ConsumeIntegral<uint16_t>());
    facts.vendorName[12] = L'\0';

    SystemTexts texts;
    std::wmemset(reinterpret_cast<wchar_t*>(&texts), L'*', sizeof texts / sizeof(wchar_t));
    DescribeSystem(facts, texts);

    CheckTerminated(texts.processorName, "processorName");
    CheckTerminated(texts.processorDetail, "processorDetail");
    CheckTerminated(texts.memoryText, "memoryText");
    CheckTerminated(texts.infoHeading, "infoHeading");
    CheckTerminated(texts.infoBlock, "infoBlock");

    const std::wstring name = texts.processorName;
    if (name.substr(0, kInfoHeadingChars - 1) != texts.infoHeading) Finding("the heading is not the name", texts.infoHeading);

    const std::wstring memory = texts.memoryText;
    size_t digits = 0;
    while (4 + digits < memory.size() && std::iswdigit(memory[4 + digits])) ++digits;
    const std::wstring unit = memory.substr(4 + digits);
    if (!StartsWith(memory, L"RAM ") || digits == 0 || digits > 8 ||
        (unit != L" MB" && unit != L" GB" && unit != L" TB")) {
        Finding("a memory line of another form", texts.memoryText);
    }

    const std::wstring detail = texts.processorDetail;
    for (size_t start = 0; !detail.empty();) {
        const size_t end = detail.find(L'\n', start);
        const std::wstring line = detail.substr(start, end == std::wstring::npos ? end : end - start);
        // The first line is empty when the system's report named no model
        // and feature lines follow.
        if (!IsWholeDetailLine(line) && !(start == 0 && line.empty())) {
            Finding("a detail line that is not whole", texts.processorDetail);
        }
        if (end == std::wstring::npos) break;
        start = end + 1;
    }

    std::wstring block = facts.processors > 1 ? std::to_wstring(facts.processors) + L" Processors\n" : L"";
    block += detail + L"\n" + memory;
    if (block != texts.infoBlock) Finding("the block lacks a piece", texts.infoBlock);
    return 0;
}
