// Parameter blocks as the host keeps them: signed 32-bit words, word 1 the
// channel count, then each channel's point count and its points.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "transition_job.h"

namespace zova_test {

// The words of one block, as a lock of the host's handle gives them.
class ParamBlock {
public:
    explicit ParamBlock(std::vector<int32_t> words) : words_(std::move(words)) {}
    zerivodur::ParamWords words() const { return {words_.data(), words_.size()}; }
    const std::vector<int32_t>& content() const { return words_; }

private:
    std::vector<int32_t> words_;
};

// A channel holding one value from time 0 to time 1000.
inline std::vector<int32_t> Constant(int32_t value) { return {2, 0, value, 1000, value}; }

inline std::vector<int32_t> Block(std::initializer_list<std::vector<int32_t>> channels) {
    std::vector<int32_t> words = {0, int32_t(channels.size())};
    for (const auto& c : channels) words.insert(words.end(), c.begin(), c.end());
    return words;
}

}  // namespace zova_test
