// Probes of what a process can run out of when libraries are loaded and
// freed again and again: thread-local-storage slots, handles, GDI objects,
// memory and loaded modules.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zova_test {

// Free TLS slots: allocated one by one until the system has no more, then
// all given back. The process keeps exactly the slots it had.
int FreeTlsSlots();

// The value of a handle opened now (and closed at once). Handles are given
// out lowest free value first, so a leaked handle moves this value up; it
// stands in for a handle count, which Wine does not keep.
uintptr_t NextHandleValue();

// Free GDI object slots: brushes made until the process's object table is
// full, then all deleted. Stands in for GetGuiResources, which Wine answers
// with 0; a kept font, bitmap or brush lowers it by one.
int FreeGdiSlots();

// Modules mapped in the process now (main program and libraries).
int LoadedModules();

// The data bytes of every busy block of every heap of the process: memory
// that a library allocates and forgets a few bytes at a time, which the
// committed pages do not show while the heaps have free room left by larger
// blocks.
size_t HeapBytesInUse();

// Bytes of private memory committed in the process: the heaps, stacks and
// allocations of every library in it.
size_t CommittedPrivateBytes();

struct ProcessProbes {
    int freeTlsSlots;
    uintptr_t nextHandle;
    int freeGdiSlots;
    size_t committedBytes;
    int loadedModules;
    size_t heapBytes;
};

ProcessProbes TakeProbes();

// Cycles between two probes of RunCycles.
constexpr int kCyclesPerCheck = 100;
// Growth of the committed memory that RunCycles lets pass: one more step of
// a heap, while a leak of 40 bytes a cycle passes it within 2,000 cycles.
constexpr size_t kCommittedGrowthAllowed = 64 * 1024;
// Growth of the heaps' bytes in use that RunCycles lets pass: what the
// system keeps once, the first time, while a block of 24 bytes kept every
// cycle shows by the first check.
constexpr size_t kHeapGrowthAllowed = 2048;

// Runs `cycle(i)` for i = 0 .. count - 1 and takes the probes before the
// first and after every kCyclesPerCheck cycles and the last. Stops at the
// first cycle that returns false and at the first probe that shows fewer
// free TLS or GDI slots, a higher handle value, more modules, more
// committed memory or heap bytes in use (beyond kCommittedGrowthAllowed,
// kHeapGrowthAllowed) than before the first cycle, so a leak is reported with the cycle it showed at, long before the
// process would die of it. After the last cycle it prints the first and the
// last probes.
::testing::AssertionResult RunCycles(int count, const std::function<bool(int)>& cycle);

// Prints the probes before the first cycle and after the last, one line.
void PrintProbes(const ProcessProbes& before, const ProcessProbes& after, int cycles);

// Whether `now` shows nothing kept since `before`; the message names what
// was kept and after how many cycles.
::testing::AssertionResult NothingGrew(const ProcessProbes& before, const ProcessProbes& now,
                                       int cycles);

}  // namespace zova_test
