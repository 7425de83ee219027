// Sets the shared engine words Processors and MMX for one render and puts
// back what they held. The words are one copy for every process on the
// machine: another program sees the change while it lasts, and only the
// words this program set are written back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "zova32.h"

namespace zova_cli {

class EngineWordsScope {
public:
    EngineWordsScope(std::optional<uint32_t> workers, std::optional<bool> mmx)
        : setProcessors_(workers.has_value()), setMmx_(mmx.has_value()) {
        processors_ = Processors;
        mmx_ = MMX;
        if (workers) Processors = std::clamp<uint32_t>(*workers, 1, ZOVA_MAX_WORKERS);
        if (mmx) MMX = *mmx ? 1 : 0;
    }
    ~EngineWordsScope() {
        if (setProcessors_) Processors = processors_;
        if (setMmx_) MMX = mmx_;
    }
    EngineWordsScope(const EngineWordsScope&) = delete;
    EngineWordsScope& operator=(const EngineWordsScope&) = delete;

private:
    bool setProcessors_, setMmx_;
    uint32_t processors_ = 0, mmx_ = 0;
};

}  // namespace zova_cli
