// Parameter blocks in movable global memory, as the host keeps them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zova_test {

class ParamBlock {
public:
    explicit ParamBlock(const std::vector<int32_t>& words) {
        handle_ = GlobalAlloc(GMEM_MOVEABLE, words.size() * sizeof(int32_t));
        if (!words.empty()) std::memcpy(GlobalLock(handle_), words.data(), words.size() * 4);
        GlobalUnlock(handle_);
    }
    ~ParamBlock() { GlobalFree(handle_); }
    ParamBlock(const ParamBlock&) = delete;
    ParamBlock& operator=(const ParamBlock&) = delete;
    uint32_t handle() const { return uint32_t(reinterpret_cast<uintptr_t>(handle_)); }

private:
    HGLOBAL handle_;
};

// A channel holding one value from time 0 to time 1000.
inline std::vector<int32_t> Constant(int32_t value) { return {2, 0, value, 1000, value}; }

inline std::vector<int32_t> Block(std::initializer_list<std::vector<int32_t>> channels) {
    std::vector<int32_t> words = {0, int32_t(channels.size())};
    for (const auto& c : channels) words.insert(words.end(), c.begin(), c.end());
    return words;
}

}  // namespace zova_test
