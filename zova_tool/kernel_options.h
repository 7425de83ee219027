// What `zova kernel` asks of the engine, and the options that fill it in:
// each group of options that some kernels take, with how its values go into
// the render job.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "args.h"
#include "engine_options.h"
#include "kernel_table.h"
#include "zova32.h"

namespace zova_cli {

struct KernelRequest {
    const KernelEntry* kernel = nullptr;
    std::string inputA, inputB, output;
    EngineOptions engine;
    bool opaque = false;
    // Filled by the options: format, per-field weights and colours, margins.
    // The frames and their size come once the pictures are read.
    RenderJob job = {};
};

struct KernelOptionGroup {
    uint32_t bit;  // KernelOptionGroupBit
    std::vector<OptionSpec> options;
    // Reads the group's options, given or not, into request->job; the job's
    // format is set already. False with a message for the user.
    bool (*read)(const Arguments& args, KernelRequest* request, std::string* error);
};

// Every group, in the order the help lists them.
const std::vector<KernelOptionGroup>& KernelOptionGroups();

}  // namespace zova_cli
