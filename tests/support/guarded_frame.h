// Buffers that end flush against a no-access page, so a kernel that reads or
// writes one byte past the end faults at once; or that start flush after
// one, for a kernel that could reach before the start. The pages come from
// the system's virtual memory calls: guarded_frame.cpp on Win32,
// guarded_frame_posix.cpp natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zova_test {

// Which end of a buffer touches the no-access page.
enum class Guard { After, Before };

class GuardedBuffer {
public:
    explicit GuardedBuffer(size_t bytes, Guard guard = Guard::After);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    uint8_t* bytes() const { return data_; }
    uint32_t* words() const { return reinterpret_cast<uint32_t*>(data_); }
    size_t size() const { return size_; }

    std::vector<uint8_t> Snapshot() const { return {data_, data_ + size_}; }
    void Load(const std::vector<uint8_t>& content) {
        if (content.size() != size_) throw std::runtime_error("size mismatch");
        if (size_ != 0) std::memcpy(data_, content.data(), size_);
    }

private:
    void* base_ = nullptr;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace zova_test
