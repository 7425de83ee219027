// The probes themselves: a TLS slot, a handle, a GDI object, memory or a
// module kept on purpose must show, or the load and render cycles could not
// see one either.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process_probes.h"

namespace {

using namespace zova_test;

// A library of the system that nothing here loads otherwise.
constexpr const wchar_t* kSpareLibrary = L"msimg32.dll";

// Probes the process before, during and after holding one resource of each kind. The middle probes
// must show every one of them, and the last must match the first again.
TEST(ProcessProbes, SeeOneKeptSlotHandleGdiObjectBlockAndModule) {
    // Were the library loaded already, LoadLibraryW below would only raise its reference count and
    // the module count would not move.
    ASSERT_EQ(nullptr, GetModuleHandleW(kSpareLibrary));
    const ProcessProbes before = TakeProbes();
    // A thread's own block holds 64 slots, so a larger count shows that the probe went on into the
    // expansion slots.
    ASSERT_GT(before.freeTlsSlots, 64) << "the expansion slots are counted too";
    ASSERT_GT(before.freeGdiSlots, 1000);
    ASSERT_GT(before.loadedModules, 1);
    // Measuring again at once must give the same numbers, or the differences below could come from
    // the probes themselves.
    EXPECT_EQ(before.freeTlsSlots, FreeTlsSlots()) << "counting gives every slot back";
    EXPECT_EQ(before.nextHandle, NextHandleValue()) << "the probe closes its handle";
    EXPECT_EQ(before.freeGdiSlots, FreeGdiSlots()) << "counting deletes every brush";

    const DWORD slot = TlsAlloc();
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HFONT font = CreateFontW(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                             0, L"Arial");
    ASSERT_NE(nullptr, font);
    constexpr size_t kBlock = 1 << 20;
    // Committed as well as reserved, because CommittedPrivateBytes leaves out address space that
    // is only reserved.
    void* block = VirtualAlloc(nullptr, kBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(nullptr, block);
    HMODULE library = LoadLibraryW(kSpareLibrary);
    ASSERT_NE(nullptr, library);
    void* small = HeapAlloc(GetProcessHeap(), 0, 24);
    const ProcessProbes holding = TakeProbes();
    EXPECT_EQ(before.freeTlsSlots - 1, holding.freeTlsSlots);
    // A handle value is no count, so the test asks only that it rose, not by how much.
    EXPECT_GT(holding.nextHandle, before.nextHandle);
    EXPECT_EQ(before.freeGdiSlots - 1, holding.freeGdiSlots);
    EXPECT_GE(holding.committedBytes, before.committedBytes + kBlock);
    // More than before rather than exactly one more, since a library may bring others in with it.
    EXPECT_GT(holding.loadedModules, before.loadedModules);
    EXPECT_GE(holding.heapBytes, before.heapBytes + 24);
    // One cycle is only the number for the message. The TLS slots are compared first, so the one
    // kept slot is enough to fail here.
    EXPECT_FALSE(NothingGrew(before, holding, 1));

    TlsFree(slot);
    CloseHandle(event);
    DeleteObject(font);
    VirtualFree(block, 0, MEM_RELEASE);
    FreeLibrary(library);
    HeapFree(GetProcessHeap(), 0, small);
    const ProcessProbes after = TakeProbes();
    EXPECT_EQ(before.freeTlsSlots, after.freeTlsSlots);
    EXPECT_EQ(before.nextHandle, after.nextHandle);
    EXPECT_EQ(before.freeGdiSlots, after.freeGdiSlots);
    EXPECT_EQ(before.loadedModules, after.loadedModules);
    // The byte counts are not compared for equality above; they are judged here, within the growth
    // that NothingGrew allows.
    EXPECT_TRUE(NothingGrew(before, after, 1));
}

// A cycle that keeps one slot, one handle or a heap block each time is
// stopped at the first check, and what it kept is named.
TEST(ProcessProbes, RunCyclesStopsAtTheFirstCheckThatSeesALeak) {
    // What the cycles of one case keep, held here so that it can be released once RunCycles has
    // returned.
    struct Kept {
        std::vector<DWORD> slots;
        std::vector<HANDLE> handles;
        std::vector<void*> blocks;
        std::vector<HGDIOBJ> objects;
    };
    // The last member is a part of the message expected from NothingGrew, which reports only the
    // first probe that grew too far. A case must therefore trip its own probe before any that is
    // compared later.
    const struct {
        const char* what;
        bool (*cycle)(Kept&);
        const char* named;
    } cases[] = {
        {"one TLS slot a cycle", [](Kept& k) { k.slots.push_back(TlsAlloc()); return true; },
         "TLS slots"},
        {"one handle a cycle",
         [](Kept& k) {
             k.handles.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
             return true;
         },
         "handles were left open"},
        {"16 KB of heap a cycle",
         [](Kept& k) {
             // This text ends both the message about committed memory and the one about the heaps,
             // so either check may be the one that stops the cycles.
             k.blocks.push_back(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 16 * 1024));
             return true;
         },
         "memory was not given back"},
        {"24 bytes of heap a cycle, too few to commit more pages",
         [](Kept& k) {
             // Only the heap message has this text. The blocks of kCyclesPerCheck cycles must
             // therefore stay within the allowance for committed memory, which is compared first,
             // and still exceed the one for the heaps.
             k.blocks.push_back(HeapAlloc(GetProcessHeap(), 0, 24));
             return true;
         },
         "the heaps hold"},
        {"one brush a cycle",
         [](Kept& k) {
             k.objects.push_back(CreateSolidBrush(RGB(10, 20, 30)));
             return true;
         },
         "GDI objects were not deleted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kept kept;
        int ran = 0;
        // The 1000 cycles are only an upper limit; the leak must end the run long before, at cycle
        // kCyclesPerCheck.
        const ::testing::AssertionResult result = RunCycles(1000, [&](int) {
            ++ran;
            return c.cycle(kept);
        });
        EXPECT_FALSE(result);
        EXPECT_EQ(kCyclesPerCheck, ran) << "stopped at the first check";
        EXPECT_NE(std::string::npos, std::string(result.message()).find(c.named))
            << result.message();
        // Released before the next case, so that what the cases keep does not pile up in the
        // process.
        for (DWORD slot : kept.slots) TlsFree(slot);
        for (HANDLE handle : kept.handles) CloseHandle(handle);
        for (void* block : kept.blocks) HeapFree(GetProcessHeap(), 0, block);
        for (HGDIOBJ object : kept.objects) DeleteObject(object);
    }
    int ran = 0;
    EXPECT_TRUE(RunCycles(250, [&](int) { return ++ran > 0; }));
    EXPECT_EQ(250, ran);
    // Cycles are numbered from 0, so the eighth call is the one that fails, and the message gives
    // its index.
    const ::testing::AssertionResult failed = RunCycles(250, [](int i) { return i != 7; });
    EXPECT_FALSE(failed);
    EXPECT_STREQ("cycle 7 failed", failed.message());
}

}  // namespace
