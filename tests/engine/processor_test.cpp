// Processor detection: the feature words come from CPUID leaf 1, the worker
// count from the system, clamped into what Render's tables hold.
#include <cpuid.h>
#include <gtest/gtest.h>

#include <cstring>

#include "processor.h"
#include "zova32.h"

namespace {

TEST(ProcessorDetection, FeatureWordsAreSingleBits) {
    const struct {
        uint32_t features;
        uint32_t mmx, cmov, tsc;
    } cases[] = {
        {0, 0, 0, 0},  // no CPUID: every kernel takes its plain path
        {zova::kFeatureMmx | zova::kFeatureCmov, 1, 1, 0},
        {zova::kFeatureTsc, 0, 0, 1},
        {0xFFFFFFFFu, 1, 1, 1},
        {~(zova::kFeatureMmx | zova::kFeatureCmov | zova::kFeatureTsc), 0, 0, 0},
    };
    // Each pass overwrites the same three words, so a row also shows that a 1 from the row before
    // is cleared.
    for (const auto& c : cases) {
        zova::ApplyFeatureWords(c.features);
        EXPECT_EQ(c.mmx, MMX) << std::hex << c.features;
        EXPECT_EQ(c.cmov, CMOV) << std::hex << c.features;
        EXPECT_EQ(c.tsc, TSC) << std::hex << c.features;
    }
}

TEST(ProcessorDetection, WorkerCountStaysWithin1To32) {
    // Pairs of reported and expected count: 0 is raised to 1, 32 is kept, and 33 is cut to 32.
    const uint32_t reported[][2] = {{0, 1}, {1, 1}, {2, 2}, {32, 32}, {33, 32}, {64, 32}};
    for (const auto& r : reported) EXPECT_EQ(r[1], zova::LimitProcessorCount(r[0])) << r[0];
}

TEST(ProcessorDetection, RecordsTheIdentificationOfThisProcessor) {
    zova::DetectProcessor();
    unsigned a, b, c, d;
    // The registers are set only if this succeeds, so a failure has to end the test here.
    ASSERT_TRUE(__get_cpuid(0, &a, &b, &c, &d));
    char vendor[13] = {};
    std::memcpy(vendor, &b, 4);
    // Leaf 0 spells the vendor in EBX, EDX, ECX order, so d goes before c. The thirteenth byte
    // stays zero and ends the string.
    std::memcpy(vendor + 4, &d, 4);
    std::memcpy(vendor + 8, &c, 4);
    const zova::ProcessorIdRecord& id = zova::ProcessorId;
    EXPECT_EQ(1u, id.present);
    EXPECT_EQ(a, id.maxLeaf);
    EXPECT_STREQ(vendor, id.vendor);
    // This reuses the four variables, so the leaf 0 checks have to come first.
    __get_cpuid(1, &a, &b, &c, &d);
    EXPECT_EQ(a, id.signature);
    EXPECT_EQ(d, id.features);
    EXPECT_EQ((d >> 23) & 1, MMX);
    // The exact count depends on the machine, so only its range is checked.
    EXPECT_GE(Processors, 1u);
    EXPECT_LE(Processors, 32u);
}

}  // namespace
