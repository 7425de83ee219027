// Addresses that are no block of the manager: Free leaves them alone, Copy
// refuses them and Change gives a new block instead of touching them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "block_probe.h"
#include "tovel32.h"

namespace {

using zova_test::FillPattern;
using zova_test::FirstNonZero;
using zova_test::FirstPatternMismatch;
using zova_test::HeapSizeOf;
using zova_test::LockCount;

constexpr size_t kBytes = 64;
constexpr uint8_t kSeed = 23;

uint8_t staticBytes[kBytes];

// One kind of address that is no block, with a check that what lies there
// is still intact and usable.
struct Foreign {
    const char* name;
    uint8_t* address;
    std::function<bool()> stillIntact;
};

void ExpectLeftAlone(const Foreign& f) {
    EXPECT_EQ(kBytes, FirstPatternMismatch(f.address, 0, kBytes, kSeed)) << f.name;
    EXPECT_TRUE(f.stillIntact()) << f.name;
}

// Each kind of address goes through Free, Copy and Change in turn.
void ExpectNoBlock(const Foreign& f) {
    FillPattern(f.address, kBytes, kSeed);

    Free(f.address);
    ExpectLeftAlone(f);

    EXPECT_EQ(nullptr, Copy(f.address)) << f.name;
    ExpectLeftAlone(f);

    void* block = Change(f.address, 32);
    ASSERT_NE(nullptr, block) << f.name;
    EXPECT_NE(static_cast<void*>(f.address), block) << f.name;
    EXPECT_EQ(1u, LockCount(block)) << f.name;
    EXPECT_EQ(HeapSizeOf(block), FirstNonZero(block, 0, HeapSizeOf(block))) << f.name;
    ExpectLeftAlone(f);
    Free(block);
}

TEST(NoBlock, NullIsIgnoredByFreeAndRefusedByCopy) {
    Free(nullptr);
    EXPECT_EQ(nullptr, Copy(nullptr));
}

TEST(NoBlock, MemoryOfOtherKindsIsLeftAlone) {
    uint8_t stackBytes[kBytes + 16];

    const size_t pageBytes = 65536;
    auto* pages = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, pageBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(nullptr, pages);
    auto stillCommitted = [pages] {
        MEMORY_BASIC_INFORMATION region;
        return VirtualQuery(pages, &region, sizeof region) == sizeof region &&
               region.State == MEM_COMMIT && region.Protect == PAGE_READWRITE;
    };

    // A plain allocation of the process heap: the heap calls it a fixed
    // object of its own, but the manager never made it.
    const HANDLE heap = GetProcessHeap();
    auto* heapBytes = static_cast<uint8_t*>(HeapAlloc(heap, 0, kBytes));
    ASSERT_NE(nullptr, heapBytes);
    auto heapBlockLives = [heap, heapBytes] {
        return HeapValidate(heap, 0, heapBytes) && HeapSize(heap, 0, heapBytes) == kBytes;
    };

    // An address inside a live block, not its start.
    void* block = Allocate(256, nullptr);
    ASSERT_NE(nullptr, block);
    auto blockLives = [block] { return LockCount(block) == 1 && HeapSizeOf(block) >= 256; };

    auto nothingToCheck = [] { return true; };
    const Foreign cases[] = {
        {"stack array", stackBytes, nothingToCheck},
        {"stack array, inside", stackBytes + 16, nothingToCheck},
        {"static array", staticBytes, nothingToCheck},
        {"VirtualAlloc page", pages, stillCommitted},
        {"inside a VirtualAlloc page", pages + 16, stillCommitted},
        {"process heap", heapBytes, heapBlockLives},
        {"inside a block", static_cast<uint8_t*>(block) + 16, blockLives},
    };
    for (const Foreign& f : cases) ExpectNoBlock(f);

    Free(block);
    HeapFree(heap, 0, heapBytes);
    VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace
