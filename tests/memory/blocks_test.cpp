// Blocks of the memory manager: zero-filled, locked once, resized and copied
// with their content.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "block_probe.h"
#include "tovel32.h"

namespace {

using zova_test::FillPattern;
using zova_test::FirstNonZero;
using zova_test::FirstPatternMismatch;
using zova_test::HeapSizeOf;
using zova_test::LockCount;
using zova_test::ObjectOf;

const uint32_t kSizes[] = {1, 7, 100, 4096, 4097, 1u << 20};

// A live block: the heap knows it at its address, it has at least `size`
// bytes and it is locked exactly once.
void ExpectLiveBlock(void* block, size_t size, const char* what) {
    ASSERT_NE(nullptr, block) << what;
    ASSERT_NE(nullptr, ObjectOf(block)) << what;
    EXPECT_GE(HeapSizeOf(block), size) << what;
    EXPECT_EQ(1u, LockCount(block)) << what;
}

void ExpectAllZero(const void* block, const char* what) {
    const size_t size = HeapSizeOf(block);
    EXPECT_EQ(size, FirstNonZero(block, 0, size)) << what << ": first non-zero byte";
}

// The memory of a freed block full of 0xCC is likely handed out again, so a
// missing zero fill would show.
TEST(Allocate, GivesLockedZeroFilledBlocksEvenOfReusedMemory) {
    for (uint32_t size : kSizes) {
        SCOPED_TRACE(size);
        void* dirty = Allocate(size, nullptr);
        ASSERT_NE(nullptr, dirty);
        std::memset(dirty, 0xCC, HeapSizeOf(dirty));
        Free(dirty);

        void* block = Allocate(size, nullptr);
        ExpectLiveBlock(block, size, "Allocate");
        ExpectAllZero(block, "Allocate");
        Free(block);
    }
}

// The tag is not read: not even an address that cannot be read makes a
// difference.
TEST(Allocate, IgnoresTheTag) {
    const wchar_t unterminated[2] = {L'X', L'Y'};
    const wchar_t* const tags[] = {nullptr,   L"Sequence", L"Image", L"Bitmap", L"",
                                   unterminated, reinterpret_cast<const wchar_t*>(uintptr_t(1))};
    for (const wchar_t* tag : tags) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(tag));
        void* block = Allocate(100, tag);
        ExpectLiveBlock(block, 100, "Allocate");
        ExpectAllZero(block, "Allocate");
        Free(block);
    }
}

TEST(Change, OfNullAllocatesANewBlock) {
    for (uint32_t size : kSizes) {
        SCOPED_TRACE(size);
        void* block = Change(nullptr, size);
        ExpectLiveBlock(block, size, "Change(null)");
        ExpectAllZero(block, "Change(null)");
        Free(block);
    }
}

// From 64 bytes full of a pattern to a new size: the bytes both sizes have
// keep the pattern, the added ones are 0.
TEST(Change, KeepsTheCommonBytesAndZeroFillsTheAddedOnes) {
    const uint32_t kOld = 64;
    for (uint32_t size : {1u, 63u, 64u, 65u, 4096u, 1u << 20}) {
        SCOPED_TRACE(size);
        void* block = Allocate(kOld, nullptr);
        ASSERT_NE(nullptr, block);
        FillPattern(block, kOld, 3);

        void* changed = Change(block, size);
        ExpectLiveBlock(changed, size, "Change");
        const size_t kept = size < kOld ? size : kOld;
        EXPECT_EQ(kept, FirstPatternMismatch(changed, 0, kept, 3)) << "first changed byte";
        if (size > kOld) {
            const size_t heapSize = HeapSizeOf(changed);
            EXPECT_EQ(heapSize, FirstNonZero(changed, kOld, heapSize)) << "first non-zero byte";
        }
        Free(changed);
    }
}

// Shrinking may leave the old bytes behind the new end; growing again must
// still give zeros there, not the old content.
TEST(Change, GrowingAfterShrinkingGivesZerosNotTheOldBytes) {
    void* block = Allocate(256, nullptr);
    ASSERT_NE(nullptr, block);
    FillPattern(block, 256, 5);
    block = Change(block, 16);
    ExpectLiveBlock(block, 16, "shrunk");
    block = Change(block, 256);
    ExpectLiveBlock(block, 256, "grown");
    EXPECT_EQ(16u, FirstPatternMismatch(block, 0, 16, 5));
    EXPECT_EQ(256u, FirstNonZero(block, 16, 256)) << "first non-zero byte";
    Free(block);
}

// The heap refuses the huge sizes, and a size of 0 would discard the block
// (an empty object cannot stay locked): each fails, the old block stays as it
// was, locked at its address, and Free still releases it.
TEST(Change, ThatFailsKeepsTheOldBlock) {
    for (uint32_t size : {0u, 0xFFFFFF00u, 0xFFFFFFFFu, 0x80000000u}) {
        SCOPED_TRACE(size);
        void* block = Allocate(100, nullptr);
        ASSERT_NE(nullptr, block);
        FillPattern(block, 100, 9);
        const HGLOBAL object = ObjectOf(block);

        EXPECT_EQ(nullptr, Change(block, size));
        EXPECT_EQ(object, ObjectOf(block));
        ExpectLiveBlock(block, 100, "after the failed Change");
        EXPECT_EQ(100u, FirstPatternMismatch(block, 0, 100, 9)) << "first changed byte";

        Free(block);
        EXPECT_EQ(nullptr, ObjectOf(block)) << "Free released the block";
    }
}

// The copy has the heap's size of the source, which may exceed the size once
// asked for: the pattern fills that whole size.
TEST(Copy, HasTheSourcesHeapSizeAndBytesAndIsIndependent) {
    for (uint32_t size : kSizes) {
        SCOPED_TRACE(size);
        void* source = Allocate(size, nullptr);
        ASSERT_NE(nullptr, source);
        const size_t heapSize = HeapSizeOf(source);
        FillPattern(source, heapSize, 11);

        void* copy = Copy(source);
        ExpectLiveBlock(copy, size, "copy");
        EXPECT_NE(source, copy);
        EXPECT_EQ(heapSize, HeapSizeOf(copy));
        EXPECT_EQ(heapSize, FirstPatternMismatch(copy, 0, heapSize, 11)) << "first wrong byte";
        EXPECT_EQ(1u, LockCount(source));

        FillPattern(copy, heapSize, 13);
        EXPECT_EQ(heapSize, FirstPatternMismatch(source, 0, heapSize, 11)) << "source changed";
        FillPattern(source, heapSize, 17);
        EXPECT_EQ(heapSize, FirstPatternMismatch(copy, 0, heapSize, 13)) << "copy changed";
        Free(copy);
        Free(source);
    }
}

TEST(Copy, LeavesTheSourcesLockCountAsItWas) {
    void* source = Allocate(100, nullptr);
    ASSERT_NE(nullptr, source);
    GlobalLock(ObjectOf(source));  // a caller's own second lock
    ASSERT_EQ(2u, LockCount(source));

    void* copy = Copy(source);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(2u, LockCount(source));
    EXPECT_EQ(1u, LockCount(copy));

    GlobalUnlock(ObjectOf(source));
    Free(copy);
    Free(source);
}

// Reserves the address space in stretches of `stretch` bytes until the
// system refuses, so that nothing larger can be allocated, and gives it back
// at the end of its scope. Smaller gaps stay free for everyday allocations.
// (VirtualQuery cannot find the room: Wine shows the areas it keeps for
// itself as reserved, yet hands them out when the rest is gone.)
class AddressSpaceTaken {
public:
    explicit AddressSpaceTaken(size_t stretch) {
        const size_t kMost = 4096;  // 4 GB of 1 MB stretches: a safeguard only
        taken_.reserve(kMost);      // no heap growth while the room is gone
        while (taken_.size() < kMost) {
            void* taken = VirtualAlloc(nullptr, stretch, MEM_RESERVE, PAGE_NOACCESS);
            if (taken == nullptr) break;
            taken_.push_back(taken);
        }
    }
    ~AddressSpaceTaken() {
        for (void* taken : taken_) VirtualFree(taken, 0, MEM_RELEASE);
    }
    AddressSpaceTaken(const AddressSpaceTaken&) = delete;
    AddressSpaceTaken& operator=(const AddressSpaceTaken&) = delete;

private:
    std::vector<void*> taken_;
};

// With no room left for a second block of its size, Copy gives null and
// leaves the source as it was; with the room back, the same Copy succeeds.
TEST(Copy, ThatFailsLeavesTheSourceAlone) {
    const uint32_t kSize = 16u << 20;
    void* source = Allocate(kSize, nullptr);
    ASSERT_NE(nullptr, source);
    FillPattern(source, 4096, 19);
    {
        AddressSpaceTaken noRoom(1u << 20);
        EXPECT_EQ(nullptr, Copy(source));
        EXPECT_EQ(1u, LockCount(source));
    }
    EXPECT_EQ(4096u, FirstPatternMismatch(source, 0, 4096, 19)) << "first changed byte";

    void* copy = Copy(source);
    ExpectLiveBlock(copy, kSize, "Copy with room");
    Free(copy);
    Free(source);
}

}  // namespace
