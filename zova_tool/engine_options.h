// Options that several zova commands share: the frame format, the kernels'
// path and the worker count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "args.h"

namespace zova_cli {

struct EngineOptions {
    std::optional<uint32_t> workers;  // --workers N, clamped to 1..ZOVA_MAX_WORKERS
    std::optional<bool> mmx;          // --mmx on|off
};

// --mmx and --workers, when given.
bool ParseEngineOptions(const Arguments& args, EngineOptions* out, std::string* error);

// --format bgra|yuv: 0 for BGRA (the default) or ZOVA_FORMAT_YU10.
bool ParseFormatOption(const Arguments& args, uint32_t* format, std::string* error);

}  // namespace zova_cli
