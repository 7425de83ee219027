#include "process_probes.h"

#include <windows.h>

#include <vector>

namespace zova_test {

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

uintptr_t NextHandleValue() {
    HANDLE probe = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const uintptr_t value = reinterpret_cast<uintptr_t>(probe);
    if (probe != nullptr) CloseHandle(probe);
    return value;
}

size_t CommittedPrivateBytes() {
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region;
    uintptr_t address = 0;
    while (VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) ==
           sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
        const uintptr_t next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break;  // past the top of the address space
        address = next;
    }
    return committed;
}

ProcessProbes TakeProbes() { return {FreeTlsSlots(), NextHandleValue(), CommittedPrivateBytes()}; }

namespace {

::testing::AssertionResult NothingGrew(const ProcessProbes& before, const ProcessProbes& now,
                                       int cycles) {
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
    if (now.committedBytes > before.committedBytes + kCommittedGrowthAllowed) {
        return ::testing::AssertionFailure()
               << "after " << cycles << " cycles " << (now.committedBytes - before.committedBytes)
               << " more bytes of memory are committed: memory was not given back";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult RunCycles(int count, const std::function<bool(int)>& cycle) {
    const ProcessProbes before = TakeProbes();
    for (int i = 0; i < count; ++i) {
        if (!cycle(i)) return ::testing::AssertionFailure() << "cycle " << i << " failed";
        const int done = i + 1;
        if (done % kCyclesPerCheck == 0 || done == count) {
            ::testing::AssertionResult grown = NothingGrew(before, TakeProbes(), done);
            if (!grown) return grown;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zova_test
