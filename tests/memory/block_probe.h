// What the global heap says about a block of the memory manager.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace zova_test {

inline HGLOBAL ObjectOf(const void* block) { return GlobalHandle(block); }

// The object's lock count; a live block of the manager has 1.
inline unsigned LockCount(const void* block) {
    return GlobalFlags(ObjectOf(block)) & GMEM_LOCKCOUNT;
}

// The heap's own record of the block's size, at least the size asked for.
inline size_t HeapSizeOf(const void* block) { return GlobalSize(ObjectOf(block)); }

// Byte i of a pattern that differs from its neighbours and is never 0.
inline uint8_t PatternByte(size_t i, uint8_t seed) { return uint8_t((i * 7 + seed) % 251 + 1); }

inline void FillPattern(void* block, size_t count, uint8_t seed) {
    auto* bytes = static_cast<uint8_t*>(block);
    for (size_t i = 0; i < count; ++i) bytes[i] = PatternByte(i, seed);
}

// The first index in [from, to) whose byte is not the pattern, or `to`.
inline size_t FirstPatternMismatch(const void* block, size_t from, size_t to, uint8_t seed) {
    const auto* bytes = static_cast<const uint8_t*>(block);
    for (size_t i = from; i < to; ++i) {
        if (bytes[i] != PatternByte(i, seed)) return i;
    }
    return to;
}

// The first index in [from, to) whose byte is not 0, or `to`.
inline size_t FirstNonZero(const void* block, size_t from, size_t to) {
    const auto* bytes = static_cast<const uint8_t*>(block);
    for (size_t i = from; i < to; ++i) {
        if (bytes[i] != 0) return i;
    }
    return to;
}

}  // namespace zova_test
