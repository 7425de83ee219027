/*
 * Allocates whole pages for the data plus one no-access page, and places the data flush against
 * that page on the chosen side.
 */
#include "guarded_frame.h"

#include <windows.h>

#include <stdexcept>

namespace zova_test {

namespace {
constexpr size_t kPage = 4096;
}

GuardedBuffer::GuardedBuffer(size_t bytes, Guard side) : size_(bytes) {
    // Rounds up: 5000 bytes take two data pages, 12288 bytes with the guard. Under Guard::After
    // the data then starts 8192 - 5000 = 3192 bytes from base_.
    const size_t dataPages = (bytes + kPage - 1) / kPage;
    const size_t total = (dataPages + 1) * kPage;
    base_ = VirtualAlloc(nullptr, total, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (base_ == nullptr) throw std::runtime_error("VirtualAlloc failed");
    uint8_t* const first = static_cast<uint8_t*>(base_);
    uint8_t* guard = side == Guard::After ? first + dataPages * kPage : first;
    DWORD old;
    if (!VirtualProtect(guard, kPage, PAGE_NOACCESS, &old)) {
        throw std::runtime_error("VirtualProtect failed");
    }
    data_ = side == Guard::After ? guard - bytes : guard + kPage;
}

GuardedBuffer::~GuardedBuffer() { VirtualFree(base_, 0, MEM_RELEASE); }

}  // namespace zova_test
