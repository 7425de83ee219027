// GuardedBuffer on POSIX memory maps, for the native build: the twin of
// guarded_frame.cpp, which uses the Win32 virtual memory calls.
#include "guarded_frame.h"

#include <sys/mman.h>

#include <stdexcept>

namespace zova_test {

namespace {
constexpr size_t kPage = 4096;
}

GuardedBuffer::GuardedBuffer(size_t bytes, Guard side) : size_(bytes) {
    const size_t dataPages = (bytes + kPage - 1) / kPage;
    const size_t total = (dataPages + 1) * kPage;
    base_ = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base_ == MAP_FAILED) {
        base_ = nullptr;
        throw std::runtime_error("mmap failed");
    }
    uint8_t* const first = static_cast<uint8_t*>(base_);
    uint8_t* guard = side == Guard::After ? first + dataPages * kPage : first;
    if (mprotect(guard, kPage, PROT_NONE) != 0) {
        munmap(base_, total);
        throw std::runtime_error("mprotect failed");
    }
    data_ = side == Guard::After ? guard - bytes : guard + kPage;
}

GuardedBuffer::~GuardedBuffer() { munmap(base_, ((size_ + kPage - 1) / kPage + 1) * kPage); }

}  // namespace zova_test
