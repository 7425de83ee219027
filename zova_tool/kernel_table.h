// The engine kernels that `zova kernel` runs, one row each: the name, one
// line of help, and the groups of options it takes beside those every kernel
// takes. The kernel itself is the engine's of the same name
// (engine/kernels/kernel_list.h). Another kernel is another row here;
// another kind of option is another group in kernel_options.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zova_cli {

// How --position turns into weights.
enum class Timing {
    None,           // the kernel takes no weights
    Crossfade,      // A into B
    ThroughColour,  // A into the colour, then the colour into B
};

// Groups of options that only some kernels take, as bits.
enum KernelOptionGroupBit : uint32_t {
    kWeightOptions = 1u << 0,  // --position, --weights
    kColourOption = 1u << 1,   // --colour
};

struct KernelEntry {
    const char* name;     // as the engine exports it
    const char* summary;  // one line in `zova kernel --help`
    Timing timing;
    uint32_t optionGroups;  // KernelOptionGroupBit
};

extern const KernelEntry kKernels[];
extern const size_t kKernelCount;

// "Zerivodur, ColorCrossfade, ..." for messages.
std::string KernelNames();

}  // namespace zova_cli
