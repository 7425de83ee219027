// The choice of instruction set: from the CPUID and XGETBV words to an Isa,
// and from an Isa to the widest line form at or below it. A processor
// without AVX-512, or a system that does not save its registers, gets the
// AVX2 forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "isa.h"
#include "kernel_path.h"

namespace {

using zova::Isa;
using zova::ProcessorWords;

// CPUID leaf 1 EDX and ECX, leaf 7 EBX; XCR0.
constexpr uint32_t kMmx = 1u << 23, kSse2 = 1u << 26;
// The OSXSAVE bit says the system has turned XSAVE on, and XGETBV can run only then. The table
// therefore pairs a clear bit with an XCR0 of 0.
constexpr uint32_t kOsXsave = 1u << 27, kAvx = 1u << 28;
constexpr uint32_t kAvx2 = 1u << 5, kAvx512F = 1u << 16, kAvx512Bw = 1u << 30,
                   kAvx512Vl = 1u << 31;
// All three bits are needed together: the rows that leave out BW, VL or both expect Avx2.
constexpr uint32_t kAvx512 = kAvx512F | kAvx512Bw | kAvx512Vl;
constexpr uint32_t kX87 = 1, kSseState = 2, kAvxState = 4, kOpmask = 1u << 5,
                   kZmmHi256 = 1u << 6, kHi16Zmm = 1u << 7;
constexpr uint32_t kAvxXcr0 = kX87 | kSseState | kAvxState;
// This comes to 0xE7: 7 for the x87, SSE and AVX state, plus 0x20, 0x40 and 0x80 for the three
// AVX-512 parts.
constexpr uint32_t kAvx512Xcr0 = kAvxXcr0 | kOpmask | kZmmHi256 | kHi16Zmm;

// The leaf 1 words of a processor with everything the AVX forms need there. A row spells out its
// own bits where one of them has to be missing.
constexpr uint32_t kEdx = kMmx | kSse2, kEcx = kOsXsave | kAvx;

struct IsaCase {
    const char* what;
    // Rows fill this by position, with ECX before EDX, so two swapped words would describe a
    // different processor.
    ProcessorWords words;  // leaf1Ecx, leaf1Edx, leaf7Ebx, xcr0
    Isa expected;
};

// Most rows take one condition away from a processor that would otherwise reach a higher set, and
// expect the set that is still fully supported. For example, 0xE7 without kAvxState is 0xE3: the
// AVX-512 parts are saved but the AVX part is not, so the answer drops past Avx2 to Sse2. The last
// row checks that unrelated bits do no harm.
const IsaCase kCases[] = {
    {"no CPUID", {0, 0, 0, 0}, Isa::Scalar},
    {"MMX only", {0, kMmx, 0, 0}, Isa::Mmx},
    {"SSE2", {0, kEdx, 0, 0}, Isa::Sse2},
    {"AVX-512 bits without SSE2", {kEcx, kMmx, kAvx2 | kAvx512, kAvx512Xcr0}, Isa::Mmx},
    {"AVX2 without OSXSAVE", {kAvx, kEdx, kAvx2, 0}, Isa::Sse2},
    {"AVX2 without the AVX bit", {kOsXsave, kEdx, kAvx2, kAvxXcr0}, Isa::Sse2},
    {"AVX2, the system saves no AVX state", {kEcx, kEdx, kAvx2, kX87 | kSseState}, Isa::Sse2},
    {"AVX without AVX2", {kEcx, kEdx, 0, kAvxXcr0}, Isa::Sse2},
    {"AVX2", {kEcx, kEdx, kAvx2, kAvxXcr0}, Isa::Avx2},
    {"AVX-512 bits without AVX2", {kEcx, kEdx, kAvx512, kAvx512Xcr0}, Isa::Sse2},
    {"AVX-512, the system saves only the AVX state", {kEcx, kEdx, kAvx2 | kAvx512, kAvxXcr0},
     Isa::Avx2},
    {"AVX-512 without the opmask state",
     {kEcx, kEdx, kAvx2 | kAvx512, kAvx512Xcr0 & ~kOpmask}, Isa::Avx2},
    {"AVX-512 without the ZMM_Hi256 state",
     {kEcx, kEdx, kAvx2 | kAvx512, kAvx512Xcr0 & ~kZmmHi256}, Isa::Avx2},
    {"AVX-512 without the Hi16_ZMM state",
     {kEcx, kEdx, kAvx2 | kAvx512, kAvx512Xcr0 & ~kHi16Zmm}, Isa::Avx2},
    {"AVX-512 state without the AVX state",
     {kEcx, kEdx, kAvx2 | kAvx512, kAvx512Xcr0 & ~kAvxState}, Isa::Sse2},
    {"AVX512F alone", {kEcx, kEdx, kAvx2 | kAvx512F, kAvx512Xcr0}, Isa::Avx2},
    {"AVX512F and BW without VL", {kEcx, kEdx, kAvx2 | kAvx512F | kAvx512Bw, kAvx512Xcr0},
     Isa::Avx2},
    {"AVX512F and VL without BW", {kEcx, kEdx, kAvx2 | kAvx512F | kAvx512Vl, kAvx512Xcr0},
     Isa::Avx2},
    {"AVX-512 F, BW, VL, state saved", {kEcx, kEdx, kAvx2 | kAvx512, kAvx512Xcr0}, Isa::Avx512},
    {"every bit", {~0u, ~0u, ~0u, ~0u}, Isa::Avx512},
};

TEST(IsaDetection, FollowsTheProcessorAndTheSavedState) {
    for (const IsaCase& c : kCases) {
        // Comparing names makes a failure print the two sets as text, and the std::string makes
        // the comparison one of characters.
        EXPECT_EQ(zova::IsaName(c.expected), std::string(zova::IsaName(zova::IsaOf(c.words))))
            << c.what;
    }
}

TEST(IsaDetection, BestIsaIsThisMachinesWords) {
    // The right answer depends on the machine, so this checks only that both routes agree.
    EXPECT_EQ(zova::IsaOf(zova::ReadProcessorWords()), zova::BestIsa());
}

// Marker forms: which one ChooseLine took.
int g_called;
// Each instantiation is a separate function that leaves its own table index in g_called. It
// ignores its argument, so the test can pass nullptr.
template <int kIsa>
void Form(int*) {
    g_called = kIsa;
}
using Line = void (*)(int*);

// A family with an AVX-512 form, and one without (its entry null).
const Line kWithAvx512[zova::kIsaCount] = {Form<0>, Form<1>, Form<2>, Form<3>, Form<4>};
// Entry 1 is null as well as entry 4, so the fallback is tried in two places: from 4 to 3 and from
// 1 to 0.
const Line kWithoutAvx512[zova::kIsaCount] = {Form<0>, nullptr, Form<2>, Form<3>, nullptr};

TEST(IsaDetection, EachProcessorGetsTheWidestFormItRuns) {
    for (const IsaCase& c : kCases) {
        const Isa isa = zova::IsaOf(c.words);
        const zova::ChosenLine<Line> with = zova::ChooseLine(kWithAvx512, isa);
        const zova::ChosenLine<Line> without = zova::ChooseLine(kWithoutAvx512, isa);
        const int expectedWith = int(isa);
        // These are the two sets whose entry is null in kWithoutAvx512; each other set finds its
        // own form.
        const int expectedWithout = isa == Isa::Avx512 ? int(Isa::Avx2)
                                    : isa == Isa::Mmx  ? int(Isa::Scalar)
                                                       : int(isa);
        for (const auto& [chosen, expected] :
             {std::pair{with, expectedWith}, std::pair{without, expectedWithout}}) {
            // No form writes -1, so a marker left by the previous call cannot pass for this one.
            g_called = -1;
            (chosen.body != nullptr ? chosen.body : chosen.tail)(nullptr);
            EXPECT_EQ(expected, g_called) << c.what;
            // The step has to belong to the form that was chosen, not to the processor's set:
            // after a fall from Avx512 to Avx2 it is the Avx2 step.
            EXPECT_EQ(zova::kWordsPerStep[expected], chosen.step) << c.what;
        }
        // Without AVX-512 (or its state), never the AVX-512 form.
        if (isa != Isa::Avx512) {
            EXPECT_NE(kWithAvx512[int(Isa::Avx512)], with.body) << c.what;
        }
    }
}

}  // namespace
