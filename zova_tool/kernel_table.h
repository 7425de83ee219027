// The engine kernels that the kernel command can run, by name.
#pragma once

#include <string>

#include "zova32.h"

namespace zova_cli {

struct KernelEntry {
    const char* name;
    KernelProc proc;
    bool mixesColour;  // reads colour and weightColour
};

// Case-insensitive; nullptr for a name the table does not hold.
const KernelEntry* FindKernel(const std::string& name);

// "Zerivodur, ColorCrossfade, ..." for messages and help.
std::string KernelNames();

}  // namespace zova_cli
