// Tovel32: blocks of movable global memory, zero-filled and locked for their
// whole life. The manager keeps no state: it finds a block's object again
// from its address (GlobalHandle) whenever it needs it.
#include "tovel32.h"

#include <windows.h>

#include <cstring>

namespace {

void* NewBlock(SIZE_T size) {
    HGLOBAL object = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (object == nullptr) return nullptr;
    void* block = GlobalLock(object);
    if (block == nullptr) GlobalFree(object);
    return block;
}

// The object of a block's address, or null for an address that is no block.
// Every block is movable, so its handle is never its address; GlobalHandle
// gives back the address itself for a fixed object, that is for any
// allocation of the process heap, which must not be released here.
HGLOBAL ObjectOf(void* block) {
    if (block == nullptr) return nullptr;
    HGLOBAL object = GlobalHandle(block);
    return object == block ? nullptr : object;
}

}  // namespace

extern "C" {

void* TOVEL_CALL Allocate(uint32_t size, const wchar_t*) { return NewBlock(size); }

void* TOVEL_CALL Change(void* block, uint32_t size) {
    HGLOBAL object = ObjectOf(block);
    if (object == nullptr) return NewBlock(size);
    // Resized to 0 bytes, an unlocked movable object is discarded: its memory
    // would be gone and it could not be locked again. A block cannot be
    // empty, so this fails like any other refused size, the block untouched.
    if (size == 0) return nullptr;
    GlobalUnlock(object);
    HGLOBAL resized = GlobalReAlloc(object, size, GMEM_ZEROINIT);
    if (resized == nullptr) {
        // The old block stays as it was, locked, so its address stays valid
        // and Free still releases it.
        GlobalLock(object);
        return nullptr;
    }
    return GlobalLock(resized);
}

void* TOVEL_CALL Copy(void* block) {
    HGLOBAL source = ObjectOf(block);
    if (source == nullptr) return nullptr;
    const SIZE_T size = GlobalSize(source);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (copy == nullptr) return nullptr;
    void* from = GlobalLock(source);
    void* to = GlobalLock(copy);
    if (from == nullptr || to == nullptr) {
        // A failed copy leaves nothing behind and the source as it was.
        if (from != nullptr) GlobalUnlock(source);
        GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(to, from, size);
    GlobalUnlock(source);  // back to the lock count the caller's block had
    return to;
}

void TOVEL_CALL Free(void* block) {
    HGLOBAL object = ObjectOf(block);
    if (object == nullptr) return;
    GlobalUnlock(object);
    GlobalFree(object);
}

}  // extern "C"
