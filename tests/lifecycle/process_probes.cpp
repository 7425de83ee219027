/*
 * Measures what the process holds and compares two such measurements, to find leaks in a repeated
 * action. RunCycles takes a baseline with TakeProbes, runs the caller's cycle and now and then
 * hands new probes to NothingGrew, which names the first resource that grew too far. Free TLS and
 * GDI slots are counted by using them up and giving them back, so other threads must not need one
 * meanwhile. Modules, heaps and memory regions are counted by walking the system's lists.
 */
#include "process_probes.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <vector>

namespace zova_test {

// A process has at most 64 + 1024 = 1088 slots, so the reserved 2048 entries suffice.
int FreeTlsSlots() {
    std::vector<DWORD> slots;
    slots.reserve(2048);  // no allocation while the slots run out
    for (;;) {
        const DWORD slot = TlsAlloc();
        if (slot == TLS_OUT_OF_INDEXES) break;
        slots.push_back(slot);
    }
    for (DWORD slot : slots) TlsFree(slot);
    return int(slots.size());
}

// The system hands out the value of a closed handle again, so the value stays put while everything
// opened is closed and climbs when handles are kept. It is 0 if no event could be created.
uintptr_t NextHandleValue() {
    HANDLE probe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const uintptr_t value = reinterpret_cast<uintptr_t>(probe);
    if (probe != nullptr) CloseHandle(probe);
    return value;
}

int FreeGdiSlots() {
    std::vector<HGDIOBJ> brushes;
    brushes.reserve(1 << 17);  // more than a process may hold, so no allocation meanwhile
    // Stopping at the capacity, at least 131072, keeps push_back from ever reallocating, even if
    // no creation fails.
    while (brushes.size() < brushes.capacity()) {
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        if (brush == nullptr) break;
        brushes.push_back(brush);
    }
    for (HGDIOBJ brush : brushes) DeleteObject(brush);
    return int(brushes.size());
}

int LoadedModules() {
    // Process id 0 stands for the calling process.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    MODULEENTRY32W module;
    // Module32FirstW fails unless the size is set beforehand.
    module.dwSize = sizeof module;
    int count = 0;
    for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module)) {
        ++count;
    }
    CloseHandle(snapshot);
    return count;
}

size_t HeapBytesInUse() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    size_t used = 0;
    // GetProcessHeaps returns the number of all heaps, which may exceed 64, while the array holds
    // no more than that; the second test keeps the index inside it.
    for (DWORD i = 0; i < count && i < 64; ++i) {
        // The lock keeps other threads from changing the heap during the walk. A heap that cannot
        // be locked is left out of the sum.
        if (!HeapLock(heaps[i])) continue;
        // A zeroed entry, with its lpData null, tells HeapWalk to start at the first block.
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
        }
        HeapUnlock(heaps[i]);
    }
    return used;
}

size_t CommittedPrivateBytes() {
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region;
    uintptr_t address = 0;
    while (VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) ==
           sizeof region) {
        // MEM_PRIVATE leaves out mapped files and the images of modules.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
        const uintptr_t next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
        // In 32 bits a region at 0xFFFF0000 of 0x10000 bytes gives next = 0, and without this test
        // the walk would start over.
        if (next <= address) break;  // past the top of the address space
        address = next;
    }
    return committed;
}

ProcessProbes TakeProbes() {
    // The handle value first: the others open and close handles of their own.
    const uintptr_t nextHandle = NextHandleValue();
    // The heaps last: the others' own buffers are given back by then.
    ProcessProbes probes = {FreeTlsSlots(), nextHandle, FreeGdiSlots(), CommittedPrivateBytes(),
                            LoadedModules(), 0};
    probes.heapBytes = HeapBytesInUse();
    return probes;
}

::testing::AssertionResult NothingGrew(const ProcessProbes& before, const ProcessProbes& now,
                                       int cycles) {
    // What is kept makes the two free counts fall and the other values rise, hence the two
    // directions of comparison. Slots, handles and modules may not grow at all; only the two byte
    // counts have an allowance.
    if (now.freeTlsSlots < before.freeTlsSlots) {
        return ::testing::AssertionFailure()
               << "after " << cycles << " cycles the free TLS slots went from "
               << before.freeTlsSlots << " to " << now.freeTlsSlots;
    }
    if (now.nextHandle > before.nextHandle) {
        return ::testing::AssertionFailure()
               << "after " << cycles << " cycles a new handle is 0x" << std::hex
               << now.nextHandle << " instead of 0x" << before.nextHandle
               << ": handles were left open";
    }
    if (now.freeGdiSlots < before.freeGdiSlots) {
        return ::testing::AssertionFailure()
               << "after " << cycles << " cycles the free GDI slots went from "
               << before.freeGdiSlots << " to " << now.freeGdiSlots
               << ": GDI objects were not deleted";
    }
    if (now.loadedModules > before.loadedModules) {
        return ::testing::AssertionFailure()
               << "after " << cycles << " cycles " << now.loadedModules
               << " modules are loaded instead of " << before.loadedModules;
    }
    // The allowance is added to the old value because the sizes are unsigned: a difference would
    // wrap to a huge number whenever memory had shrunk.
    if (now.committedBytes > before.committedBytes + kCommittedGrowthAllowed) {
        return ::testing::AssertionFailure()
               << "after " << cycles << " cycles " << (now.committedBytes - before.committedBytes)
               << " more bytes of memory are committed: memory was not given back";
    }
    if (now.heapBytes > before.heapBytes + kHeapGrowthAllowed) {
        return ::testing::AssertionFailure()
               << "after " << cycles << " cycles the heaps hold " << (now.heapBytes - before.heapBytes)
               << " more bytes: memory was not given back";
    }
    return ::testing::AssertionSuccess();
}

void PrintProbes(const ProcessProbes& before, const ProcessProbes& after, int cycles) {
    std::printf("after %d cycles: free TLS slots %d -> %d, next handle %#x -> %#x, free GDI slots "
                "%d -> %d, committed %u KB -> %u KB, modules %d -> %d, heap bytes in use %u -> %u\n",
                cycles, before.freeTlsSlots, after.freeTlsSlots, unsigned(before.nextHandle),
                unsigned(after.nextHandle), before.freeGdiSlots, after.freeGdiSlots,
                unsigned(before.committedBytes / 1024), unsigned(after.committedBytes / 1024),
                before.loadedModules, after.loadedModules, unsigned(before.heapBytes),
                unsigned(after.heapBytes));
}

::testing::AssertionResult RunCycles(int count, const std::function<bool(int)>& cycle) {
    // Taken before the first cycle, so whatever that cycle sets up once counts as growth. A caller
    // that expects such set-up runs one cycle beforehand.
    const ProcessProbes before = TakeProbes();
    for (int i = 0; i < count; ++i) {
        if (!cycle(i)) return ::testing::AssertionFailure() << "cycle " << i << " failed";
        const int done = i + 1;
        // The second condition checks the cycles left over when count is no multiple of
        // kCyclesPerCheck. Each check compares with the first baseline, so slow growth adds up
        // instead of slipping through between checks.
        if (done % kCyclesPerCheck == 0 || done == count) {
            const ProcessProbes now = TakeProbes();
            ::testing::AssertionResult grown = NothingGrew(before, now, done);
            if (!grown) return grown;
            if (done == count) PrintProbes(before, now, done);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zova_test
