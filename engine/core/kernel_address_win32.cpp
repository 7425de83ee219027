// An import jump on x86 is `jmp dword ptr [slot]` (FF 25, then the slot's
// 32-bit address), the slot holding the imported function's address: the
// form of every linker's import stub. Both reads are checked first, so an
// address that is no such jump, even one at the end of its memory, is only
// compared, never read past.
#include "kernel_address.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace zova {

namespace {

bool Readable(const void* start, size_t bytes) {
    auto address = reinterpret_cast<uintptr_t>(start);
    const uintptr_t end = address + bytes;
    if (end < address) return false;
    while (address < end) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) == 0) {
            return false;
        }
        const DWORD access = region.Protect & 0xFF;
        const bool readable = access == PAGE_READONLY || access == PAGE_READWRITE ||
                              access == PAGE_WRITECOPY || access == PAGE_EXECUTE_READ ||
                              access == PAGE_EXECUTE_READWRITE || access == PAGE_EXECUTE_WRITECOPY;
        if (region.State != MEM_COMMIT || !readable || (region.Protect & PAGE_GUARD) != 0) {
            return false;
        }
        address = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

}  // namespace

KernelProc FollowImportJump(KernelProc kernel) {
    const auto* code = reinterpret_cast<const uint8_t*>(kernel);
    if (kernel == nullptr || !Readable(code, 6) || code[0] != 0xFF || code[1] != 0x25) return kernel;
    const void* slot;
    std::memcpy(&slot, code + 2, sizeof slot);
    if (!Readable(slot, sizeof(KernelProc))) return kernel;
    KernelProc target;
    std::memcpy(&target, slot, sizeof target);
    return target;
}

}  // namespace zova
