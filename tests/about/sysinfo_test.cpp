// The processor and memory texts of the About window: the describing code fed
// with machines of the test's choosing, and (in the Win32 build, which has
// the system's calls) one description of this machine. The native build
// runs the describing cases.
#if defined(_WIN32)
#include <windows.h>
#endif
#include <cpuid.h>
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "processor.h"
#include "system_description.h"
#if defined(_WIN32)
#include "system_info.h"
#endif
#include "zova32.h"

namespace {

using zova::SystemFacts;
using zova::SystemTexts;

constexpr uint64_t kMiB = 1048576;

// Joins lines with a newline between them and none at the end, the form the detail text has. An
// empty list gives an empty string.
std::wstring Lines(std::initializer_list<const wchar_t*> lines) {
    std::wstring text;
    bool first = true;
    for (const wchar_t* line : lines) {
        if (!first) text += L'\n';
        text += line;
        first = false;
    }
    return text;
}

// Sets the vendor in both places that carry it, the CPUID record and the wide copy, so the two
// agree. Exactly 12 characters are read, so `vendor` must have at least that many.
void SetVendor(SystemFacts& facts, const char* vendor) {
    std::memcpy(facts.id.vendor, vendor, 12);
    facts.id.vendor[12] = '\0';
    for (int i = 0; i < 12; ++i) facts.vendorName[i] = wchar_t(vendor[i]);
    facts.vendorName[12] = L'\0';
}

// Fills the descriptor bytes from byte 0 upwards and zeroes those not listed. The list may hold at
// most 16 bytes.
void SetDescriptors(SystemFacts& facts, std::initializer_list<uint8_t> bytes0To15) {
    std::memset(facts.id.descriptors, 0, 16);
    int i = 0;
    for (uint8_t b : bytes0To15) facts.id.descriptors[i++] = b;
}

// The machine of the worked example: two processors, a Pentium II with CMOV
// and MMX, three cache descriptors among TLB ones, 64 MiB.
SystemFacts WorkedExample() {
    SystemFacts facts = {};
    facts.architecture = zova::kArchitectureIntel;
    facts.level = 6;
    // High byte model 3, low byte stepping 4: the same model and stepping as the CPUID signature
    // below, so either source gives "Model 3 Stepping 4".
    facts.revision = 0x0304;
    facts.processors = 2;
    facts.cmov = 1;
    facts.mmx = 1;
    facts.id.present = 1;
    facts.id.maxLeaf = 2;
    // Four bits each, from the top: family 6, model 3, stepping 4.
    facts.id.signature = 0x0634;
    // Bits 15 and 23 are CPUID's CMOV and MMX flags. The feature lines follow the separate `cmov`
    // and `mmx` fields: a case below clears only those two and expects both lines gone.
    facts.id.features = (1u << 15) | (1u << 23);
    SetVendor(facts, "GenuineIntel");
    // Byte 0 is the repeat count. Read from byte 15 down, 0x0C gives "L1 16 KB Data", 0x04
    // nothing, 0x08 "L1 16 KB Code" and 0x43 "L2 512 KB"; the low bytes 0x03, 0x02 and 0x01 add
    // nothing.
    SetDescriptors(facts, {0x01, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0x43, 0x08, 0x04, 0x0C});
    facts.totalPhysicalBytes = 64 * kMiB;
    return facts;
}

// The same machine without CPUID, so only the system's report names it.
SystemFacts WithoutCpuid(SystemFacts facts) {
    // `facts` is a copy, so the caller's machine keeps its CPUID data. The feature flags and the
    // wide vendor name lie outside the record and have to be cleared separately.
    facts.id = zova::ProcessorIdRecord{};
    facts.cmov = facts.mmx = 0;
    for (wchar_t& c : facts.vendorName) c = L'\0';
    return facts;
}

// Describes a machine into texts filled with a nonzero pattern. A text left unwritten or without
// its terminator then shows up as stray characters, where zeroed memory would hide the mistake.
SystemTexts Describe(const SystemFacts& facts) {
    SystemTexts texts;
    wmemset(reinterpret_cast<wchar_t*>(&texts), 0x2A2A, sizeof texts / sizeof(wchar_t));
    zova::DescribeSystem(facts, texts);
    return texts;
}

// Checks the whole path at once: the heading repeats the processor name, and the block is the
// count line, the processor detail and the memory line, joined by newlines.
TEST(SystemInfo, WorkedExample) {
    const SystemTexts texts = Describe(WorkedExample());
    EXPECT_STREQ(L"Intel Pentium II", texts.infoHeading);
    EXPECT_STREQ(L"2 Processors\n"
                 L"Model 3 Stepping 4\n"
                 L"CMOV available\n"
                 L"MMX\n"
                 L"L1 16 KB Data\n"
                 L"L1 16 KB Code\n"
                 L"L2 512 KB\n"
                 L"RAM 65 MB",
                 texts.infoBlock);
    EXPECT_STREQ(L"Intel Pentium II", texts.processorName);
    EXPECT_STREQ(L"RAM 65 MB", texts.memoryText);
}

// One machine and the two composed texts expected for it. `machine` is a plain function pointer,
// so the lambdas in the table cannot capture; each builds its own facts, and no case changes
// another's.
struct MachineCase {
    const char* name;
    SystemFacts (*machine)();
    const wchar_t* heading;
    const wchar_t* block;
};

// Each case alters the worked example in a few fields. The count line appears only above one
// processor, but the detail keeps its place even when empty: a 386 gives "2 Processors\n\nRAM 65
// MB", and with one processor the block starts with the newline.
const MachineCase kMachineCases[] = {
    {"single processor: no count line",
     [] {
         SystemFacts f = WorkedExample();
         f.processors = 1;
         return f;
     },
     L"Intel Pentium II",
     L"Model 3 Stepping 4\nCMOV available\nMMX\nL1 16 KB Data\nL1 16 KB Code\nL2 512 KB\n"
     L"RAM 65 MB"},
    {"386 without CPUID: empty detail line",
     [] {
         SystemFacts f = WithoutCpuid(WorkedExample());
         f.level = 386;
         f.revision = 0x2308;
         return f;
     },
     L"Intel 386", L"2 Processors\n\nRAM 65 MB"},
    {"386 without CPUID, one processor",
     [] {
         // The revision stays 0x0304 from the worked example, yet no model line is expected: a
         // 386's revision is not read as model and stepping.
         SystemFacts f = WithoutCpuid(WorkedExample());
         f.level = 386;
         f.processors = 1;
         return f;
     },
     L"Intel 386", L"\nRAM 65 MB"},
    {"another vendor: its name, then Family and Model lines",
     [] {
         SystemFacts f = WorkedExample();
         SetVendor(f, "AuthenticAMD");
         // Family 6, model 1, stepping 2. The family gets a line of its own here, because the
         // heading is the bare vendor name and does not imply it.
         f.id.signature = 0x0612;
         return f;
     },
     L"AuthenticAMD",
     L"2 Processors\nFamily 6\nModel 1 Stepping 2\nCMOV available\nMMX\nL1 16 KB Data\n"
     L"L1 16 KB Code\nL2 512 KB\nRAM 65 MB"},
    {"a vendor one letter off is another vendor",
     [] {
         SystemFacts f = WorkedExample();
         // Only the twelfth letter differs, so a comparison that stopped short of the full 12
         // characters would take this for an Intel processor.
         SetVendor(f, "GenuineIntex");
         f.id.maxLeaf = 1;
         return f;
     },
     L"GenuineIntex", L"2 Processors\nFamily 6\nModel 3 Stepping 4\nCMOV available\nMMX\nRAM 65 MB"},
    {"maxLeaf 1: the descriptor bytes add nothing",
     [] {
         SystemFacts f = WorkedExample();
         f.id.maxLeaf = 1;
         return f;
     },
     L"Intel Pentium II", L"2 Processors\nModel 3 Stepping 4\nCMOV available\nMMX\nRAM 65 MB"},
    {"TLB descriptors and unknown bytes add nothing",
     [] {
         SystemFacts f = WorkedExample();
         SetDescriptors(f, {0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x45, 0x63,
                            0x7D, 0x80, 0xF0, 0xFF});
         return f;
     },
     L"Intel Pentium II", L"2 Processors\nModel 3 Stepping 4\nCMOV available\nMMX\nRAM 65 MB"},
    {"no CMOV, no MMX: no feature lines",
     [] {
         SystemFacts f = WorkedExample();
         f.cmov = f.mmx = 0;
         // Family 5, model 4, stepping 3, so the name changes to "Intel Pentium" as well.
         f.id.signature = 0x0543;
         // One byte below 62.5 MiB: adding 1.5 gives just under 64, which is cut to 63.
         f.totalPhysicalBytes = 62 * kMiB + kMiB / 2 - 1;
         return f;
     },
     L"Intel Pentium",
     L"2 Processors\nModel 4 Stepping 3\nL1 16 KB Data\nL1 16 KB Code\nL2 512 KB\nRAM 63 MB"},
    {"an architecture outside the table: empty heading",
     [] {
         SystemFacts f = WithoutCpuid(WorkedExample());
         // Level and revision still hold the worked example's values, so the empty heading comes
         // from the architecture alone.
         f.architecture = 9;
         f.processors = 1;
         return f;
     },
     L"", L"\nRAM 65 MB"},
};

TEST(SystemInfo, EdgeCasesOfWholeMachines) {
    for (const MachineCase& c : kMachineCases) {
        const SystemTexts texts = Describe(c.machine());
        EXPECT_STREQ(c.heading, texts.infoHeading) << c.name;
        EXPECT_STREQ(c.block, texts.infoBlock) << c.name;
    }
}

// The figure is the size in MiB plus 1.5, rounded down: 64 gives 65, 62.5 gives 64 and 0 gives 1.
// Larger units do not add the 1.5 again: 99999999 MiB would need nine digits, and its 97656.2 GB
// shows as 97656, not 97657. For the largest 64-bit count, a sum in bytes would wrap and show 1
// MB.
TEST(SystemInfo, MemoryInMegabytesWithOneAndAHalfAdded) {
    const struct {
        uint64_t bytes;
        const wchar_t* text;
    } cases[] = {
        {64 * kMiB, L"RAM 65 MB"},
        {62 * kMiB + kMiB / 2 - 1, L"RAM 63 MB"},
        {62 * kMiB + kMiB / 2, L"RAM 64 MB"},
        {0, L"RAM 1 MB"},
        {kMiB / 2 - 1, L"RAM 1 MB"},
        // What the 32-bit call reports at most; a 32-bit sum would wrap to 1 MB.
        {0xFFFFFFFFull, L"RAM 4097 MB"},
        {4096 * kMiB, L"RAM 4097 MB"},
        {6 * 1024 * kMiB, L"RAM 6145 MB"},
        {24ull * 1024 * 1024 * kMiB, L"RAM 25165825 MB"},
        // The widest count that fits the text, then the next unit up.
        {99999998 * kMiB, L"RAM 99999999 MB"},
        {99999999 * kMiB, L"RAM 97656 GB"},
        {0xFFFFFFFFFFFFFFFFull, L"RAM 16777216 TB"},
    };
    for (const auto& c : cases) {
        SystemTexts texts = {};
        zova::DescribeMemory(c.bytes, texts);
        EXPECT_STREQ(c.text, texts.memoryText) << c.bytes << " bytes";
    }
}

// What the system reports for a processor, and the name and detail expected from it.
struct NameCase {
    uint16_t architecture, level, revision;
    uint32_t signature;  // with CPUID present when nonzero
    const wchar_t* name;
    const wchar_t* detail;
};

// For Intel levels 5 and 6 the revision's high byte is the model and the low byte the stepping:
// 0x0502 gives "Model 5 Stepping 2". For the Alpha the high byte counts letters from A, so 0x0503
// gives "Model F Pass 3". Intel levels without a name show the number, with the revision as four
// hex digits. Architectures 9 and 12 leave both texts empty, while 0xFFFF has a text of its own.
TEST(SystemInfo, NamesFromTheSystemReport) {
    const NameCase cases[] = {
        {0xFFFF, 0, 0, 0, L"Unknown processor architecture", L""},
        {0, 6, 0x0304, 0, L"Intel Pentium II", L"Model 3 Stepping 4"},
        {0, 6, 0x0502, 0, L"Intel Pentium Pro", L"Model 5 Stepping 2"},
        {0, 386, 0x2308, 0, L"Intel 386", L""},
        {0, 486, 0x0000, 0x0435, L"Intel 486", L"Model 3 Stepping 5"},
        // Without CPUID a 486's revision 0xFFyz holds model y - 0xA and
        // stepping z; its other form (a stepping letter) has no model.
        {0, 486, 0xFFD4, 0, L"Intel 486", L"Model 3 Stepping 4"},
        {0, 486, 0x0102, 0, L"Intel 486", L""},
        {0, 586, 0x0201, 0, L"Intel Pentium", L"Model 2 Stepping 1"},
        {0, 15, 0x0207, 0, L"Processor level 15", L"Processor revision 0207"},
        {0, 25, 0xA1B2, 0, L"Processor level 25", L"Processor revision A1B2"},
        {1, 4, 0x0000, 0, L"MIPS R4000", L""},
        {2, 21164, 0x0503, 0, L"DEC Alpha 21164", L"Model F Pass 3"},
        {3, 4, 0x0000, 0, L"PowerPC level 4", L""},
        {9, 6, 0x0304, 0, L"", L""},
        {12, 8, 0x0000, 0, L"", L""},
    };
    for (const NameCase& c : cases) {
        SystemFacts facts = {};
        facts.architecture = c.architecture;
        facts.level = c.level;
        facts.revision = c.revision;
        facts.id.signature = c.signature;
        // A zero signature stands for a processor without CPUID, so the level and revision have to
        // supply the detail.
        facts.id.present = c.signature != 0;
        SystemTexts texts = {};
        zova::DescribeArchitecture(facts, texts);
        EXPECT_STREQ(c.name, texts.processorName) << c.architecture << " level " << c.level;
        EXPECT_STREQ(c.detail, texts.processorDetail) << c.architecture << " level " << c.level;
    }
}

// Only the low 12 bits of the signature count. 0x000906EA ends in 6EA: family 6, model 14,
// stepping 10; with the extended bits the model would be 0x9E, 158. 0x00A20F10 ends in F10: family
// 15, model 1, stepping 0.
TEST(SystemInfo, NamesFromCpuidReplaceTheSystemReport) {
    const struct {
        const char* vendor;
        uint32_t signature;
        const wchar_t* name;
        const wchar_t* detail;
    } cases[] = {
        {"GenuineIntel", 0x0435, L"Intel 486", L"Model 3 Stepping 5"},
        {"GenuineIntel", 0x0543, L"Intel Pentium", L"Model 4 Stepping 3"},
        {"GenuineIntel", 0x0633, L"Intel Pentium II", L"Model 3 Stepping 3"},
        {"GenuineIntel", 0x0652, L"Intel Pentium Pro", L"Model 5 Stepping 2"},
        {"GenuineIntel", 0x0F29, L"Intel P15", L"Model 2 Stepping 9"},
        {"GenuineIntel", 0x0325, L"Intel P3", L"Model 2 Stepping 5"},
        // The extended family and model bits take no part.
        {"GenuineIntel", 0x000906EA, L"Intel Pentium Pro", L"Model 14 Stepping 10"},
        {"AuthenticAMD", 0x00A20F10, L"AuthenticAMD", L"Family 15\nModel 1 Stepping 0"},
        {"CyrixInstead", 0x0520, L"CyrixInstead", L"Family 5\nModel 2 Stepping 0"},
    };
    for (const auto& c : cases) {
        SystemFacts facts = WithoutCpuid(WorkedExample());
        // A level that contradicts every signature in the table: if the system's report won, the
        // Intel cases would be named "Intel 386".
        facts.level = 386;
        facts.id.present = 1;
        // Below 2, so no cache lines follow the model line.
        facts.id.maxLeaf = 1;
        facts.id.signature = c.signature;
        SetVendor(facts, c.vendor);
        const SystemTexts texts = Describe(facts);
        EXPECT_STREQ(c.name, texts.processorName) << c.vendor << " " << std::hex << c.signature;
        EXPECT_STREQ(c.detail, texts.processorDetail) << c.vendor << " " << std::hex << c.signature;
    }
}

// Line order shows the direction of the scan. In the first case 0x44 sits in byte 9 and 0x06 in
// byte 1, so "L2 1 MB" comes first and "L1 8 KB Code" last. In the case with repeats, byte 15
// gives "L1 8 KB Data" before bytes 9 and 5 each give "L2 128 KB".
TEST(SystemInfo, CacheDescriptorsFromByte15DownToByte1) {
    const struct {
        const char* name;
        uint32_t maxLeaf;
        std::initializer_list<uint8_t> bytes;
        std::wstring cacheLines;
    } cases[] = {
        {"each recognised byte once", 2,
         {0x01, 0x06, 0x08, 0x0A, 0x0C, 0x40, 0x41, 0x42, 0x43, 0x44},
         Lines({L"L2 1 MB", L"L2 512 KB", L"L2 256 KB", L"L2 128 KB", L"L2 0 KB", L"L1 16 KB Data",
                L"L1 8 KB Data", L"L1 16 KB Code", L"L1 8 KB Code"})},
        {"byte 0 is the repeat count, not a descriptor", 2, {0x43}, L""},
        {"a byte found twice adds its line twice", 2,
         {0x01, 0, 0, 0, 0, 0x41, 0, 0, 0, 0x41, 0, 0, 0, 0, 0, 0x0A},
         Lines({L"L1 8 KB Data", L"L2 128 KB", L"L2 128 KB"})},
        {"a later leaf count reads them too", 0x16,
         {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x44}, L"L2 1 MB"},
        {"maxLeaf 0 reads none", 0, {0x01, 0x44, 0x43, 0x42}, L""},
    };
    for (const auto& c : cases) {
        SystemFacts facts = WorkedExample();
        // Without the feature lines, the cache lines directly follow the model line.
        facts.cmov = facts.mmx = 0;
        facts.id.maxLeaf = c.maxLeaf;
        SetDescriptors(facts, c.bytes);
        const SystemTexts texts = Describe(facts);
        // With no cache lines the detail must end without a newline.
        const std::wstring expected =
            c.cacheLines.empty() ? L"Model 3 Stepping 4" : L"Model 3 Stepping 4\n" + c.cacheLines;
        EXPECT_EQ(expected, std::wstring(texts.processorDetail)) << c.name;
    }
}

// processorDetail holds 135 characters: the Intel detail with both feature
// lines takes 37, each "\nL1 16 KB Data" 14 more.
TEST(SystemInfo, DetailIsCutAtALineBoundary) {
    // 18 characters; "\nCMOV available" adds 15 and "\nMMX" 4, which makes the 37. Seven data
    // lines of 14 then reach exactly 135. The AuthenticAMD case starts with 49 characters, because
    // of its Family line and two-digit numbers, so six data lines reach 133 and a seventh does not
    // fit.
    const wchar_t* const kBase = L"Model 3 Stepping 4";
    const struct {
        const char* name;
        const char* vendor;
        uint32_t signature;
        std::initializer_list<uint8_t> bytes;  // byte 15 first
        std::wstring detail;
    } cases[] = {
        {"seven lines fill it exactly", "GenuineIntel", 0x0634, {0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C},
         Lines({kBase, L"CMOV available", L"MMX", L"L1 16 KB Data", L"L1 16 KB Data",
                L"L1 16 KB Data", L"L1 16 KB Data", L"L1 16 KB Data", L"L1 16 KB Data",
                L"L1 16 KB Data"})},
        {"an eighth line is left out whole", "GenuineIntel", 0x0634,
         {0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C},
         Lines({kBase, L"CMOV available", L"MMX", L"L1 16 KB Data", L"L1 16 KB Data",
                L"L1 16 KB Data", L"L1 16 KB Data", L"L1 16 KB Data", L"L1 16 KB Data",
                L"L1 16 KB Data"})},
        // 126 characters, then a line of 14 that does not fit and one of 8
        // that would: the text stays the full list cut at one point.
        {"nothing after the first line left out", "GenuineIntel", 0x0634,
         {0x0C, 0x0C, 0x0C, 0x0C, 0x0A, 0x41, 0x42, 0x0C, 0x40},
         Lines({kBase, L"CMOV available", L"MMX", L"L1 16 KB Data", L"L1 16 KB Data",
                L"L1 16 KB Data", L"L1 16 KB Data", L"L1 8 KB Data", L"L2 128 KB",
                L"L2 256 KB"})},
        {"the longest detail and fifteen lines", "AuthenticAMD", 0x0FFF,
         {0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C},
         Lines({L"Family 15", L"Model 15 Stepping 15", L"CMOV available", L"MMX", L"L1 16 KB Data",
                L"L1 16 KB Data", L"L1 16 KB Data", L"L1 16 KB Data", L"L1 16 KB Data",
                L"L1 16 KB Data"})},
    };
    for (const auto& c : cases) {
        SystemFacts facts = WorkedExample();
        SetVendor(facts, c.vendor);
        facts.id.signature = c.signature;
        uint8_t bytes[16] = {};
        // Bytes are stored from 15 downwards, so each list reads in the order its lines appear.
        // Fifteen entries, the longest list here, end at byte 1 and leave the repeat count in byte
        // 0 alone.
        int i = 15;
        for (uint8_t b : c.bytes) bytes[i--] = b;
        std::memcpy(facts.id.descriptors, bytes, 16);

        // Every other text is filled, so a write past the detail shows.
        SystemTexts texts;
        wmemset(reinterpret_cast<wchar_t*>(&texts), 0x2A2A, sizeof texts / sizeof(wchar_t));
        // The name and the detail start as empty strings; the rest keeps the fill.
        texts.processorName[0] = L'\0';
        texts.processorDetail[0] = L'\0';
        // The two ones turn on the CMOV and MMX lines.
        zova::DescribeProcessor(facts.id, facts.vendorName, 1, 1, texts);
        EXPECT_EQ(c.detail, std::wstring(texts.processorDetail)) << c.name;
        // ASSERT ends the whole test at the first changed character, so an overrun is reported
        // once and not for each character.
        for (wchar_t ch : texts.memoryText) ASSERT_EQ(wchar_t(0x2A2A), ch) << c.name;

        // The block must take even the longest detail uncut: 13 characters of count line, 135 of
        // detail and 10 for the newline and memory line, 158 in all.
        const SystemTexts whole = Describe(facts);
        EXPECT_EQ(L"2 Processors\n" + c.detail + L"\nRAM 65 MB", std::wstring(whole.infoBlock))
            << c.name;
    }
}

// Unlike the detail, which drops whole lines, the heading is cut in the middle of a word. The
// detail and memory texts are left empty, since only the heading is checked.
TEST(SystemInfo, HeadingIsTheNameCutTo31Characters) {
    SystemTexts texts = {};
    std::wcscpy(texts.processorName, L"A processor name of forty-one characters");
    zova::ComposeInfo(1, texts);
    EXPECT_STREQ(L"A processor name of forty-one c", texts.infoHeading);
}

#if defined(_WIN32)
// Compares whole lines, so a line cut short, such as "L1 16 K", counts as unknown.
bool IsKnownDetailLine(const std::wstring& line) {
    for (const wchar_t* known :
         {L"CMOV available", L"MMX", L"L1 8 KB Code", L"L1 16 KB Code", L"L1 8 KB Data",
          L"L1 16 KB Data", L"L2 0 KB", L"L2 128 KB", L"L2 256 KB", L"L2 512 KB", L"L2 1 MB"}) {
        if (line == known) return true;
    }
    return false;
}

// This machine, described after the shared words were changed as the
// settings or the Advanced dialog of another process might have: the texts
// describe the machine, as they do in a process that attaches the library
// after the first.
TEST(SystemInfo, DescribesThisMachine) {
    // The saved words go back right after the gathering and before the first check, because a
    // failing ASSERT leaves the function at once and would otherwise leave the changed values
    // behind.
    const uint32_t saved[] = {Processors, MMX, CMOV};
    Processors = 1;
    MMX = 0;
    CMOV = 0;
    zova::IdentifyProcessor();
    zova::GatherSystemInfo();
    Processors = saved[0];
    MMX = saved[1];
    CMOV = saved[2];
    const SystemTexts& texts = zova::systemInfo;

    EXPECT_LT(std::wcslen(texts.processorName), size_t(zova::kProcessorNameChars));
    EXPECT_LT(std::wcslen(texts.processorDetail), size_t(zova::kProcessorDetailChars));
    EXPECT_LT(std::wcslen(texts.infoBlock), size_t(zova::kInfoBlockChars));
    EXPECT_NE(L'\0', texts.infoHeading[0]);
    // The heading may be shorter than the name, so only its 31 characters are compared; for a
    // shorter name the comparison ends at the terminator.
    EXPECT_EQ(0, std::wcsncmp(texts.processorName, texts.infoHeading, 31));

    unsigned a, b, c, d;
    ASSERT_TRUE(__get_cpuid(0, &a, &b, &c, &d));
    char vendor[13] = {};
    // CPUID leaf 0 returns the vendor in EBX, EDX, ECX order: "Genu", "ineI", "ntel".
    std::memcpy(vendor, &b, 4);
    std::memcpy(vendor + 4, &d, 4);
    std::memcpy(vendor + 8, &c, 4);
    if (std::strcmp(vendor, "GenuineIntel") != 0) {
        EXPECT_EQ(std::wstring(vendor, vendor + 12), std::wstring(texts.infoHeading));
    } else {
        EXPECT_EQ(0, std::wcsncmp(L"Intel ", texts.infoHeading, 6)) << texts.infoHeading;
    }

    // The block: an optional count line, the detail, the memory line.
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    // The count shown stops at 32, so a larger figure from the system is lowered before the
    // comparison.
    const unsigned count = info.dwNumberOfProcessors > 32 ? 32 : info.dwNumberOfProcessors;
    std::wstring block = texts.infoBlock;
    if (count > 1) {
        const std::wstring countLine = std::to_wstring(count) + L" Processors\n";
        ASSERT_EQ(countLine, block.substr(0, countLine.size()));
        // Without the count line, the rest must equal the detail and the memory line exactly, with
        // nothing before, between or after them but one newline.
        block.erase(0, countLine.size());
    }
    const std::wstring detail = texts.processorDetail;
    ASSERT_EQ(detail + L"\n" + texts.memoryText, block);

    // The detail: Family (other vendors) and Model lines, then only whole
    // known lines, with MMX present as the processor reports it.
    __get_cpuid(1, &a, &b, &c, &d);
    std::wstring rest = detail;
    std::wstring lines[32];
    int n = 0;
    // Splits the detail at its newlines. On the last line `end` is npos, and substr limits the
    // oversized length to what is left. The bound of 32 keeps `n` inside the array.
    for (size_t start = 0; n < 32;) {
        const size_t end = rest.find(L'\n', start);
        lines[n++] = rest.substr(start, end - start);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    // Moves past the Family line, if there is one, and the Model line; the lines from there on
    // must be in the known list.
    int first = 0;
    if (std::strcmp(vendor, "GenuineIntel") != 0) {
        // Only the four base family bits are used, since the description ignores the extended
        // family.
        EXPECT_EQ(L"Family " + std::to_wstring((a >> 8) & 0xF), lines[first++]);
    }
    EXPECT_EQ(L"Model " + std::to_wstring((a >> 4) & 0xF) + L" Stepping " + std::to_wstring(a & 0xF),
              lines[first++]);
    bool mmxLine = false;
    for (int i = first; i < n; ++i) {
        EXPECT_TRUE(IsKnownDetailLine(lines[i])) << "line " << i << " of " << detail;
        mmxLine = mmxLine || lines[i] == L"MMX";
    }
    // Bit 23 of EDX from leaf 1 is MMX. The shared word was 0 during the gathering, so on a
    // processor with MMX a text built from that word would lack the line and fail here.
    EXPECT_EQ(((d >> 23) & 1) != 0, mmxLine);

    // The memory line against the system's own figure.
    MEMORYSTATUSEX status = {};
    // GlobalMemoryStatusEx fails unless the structure's size is filled in first.
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    ASSERT_EQ(0, std::wcsncmp(L"RAM ", texts.memoryText, 4)) << texts.memoryText;
    wchar_t* end = nullptr;
    const unsigned long megabytes = std::wcstoul(texts.memoryText + 4, &end, 10);
    // wcstoul leaves `end` at the first character after the digits, so this also checks that
    // nothing but the unit follows the number.
    EXPECT_STREQ(L" MB", end);
    // Adding 1.5 and rounding down raises the whole MiB count by 1 when the remainder is under
    // half a MiB, and by 2 otherwise: 62 gives 63, 62.5 gives 64. Both results are accepted.
    EXPECT_GE(megabytes, status.ullTotalPhys / kMiB + 1);
    EXPECT_LE(megabytes, status.ullTotalPhys / kMiB + 2);
}
#endif  // _WIN32

}  // namespace
