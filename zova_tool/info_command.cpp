// zova info: the engine's shared words as this process finds them.
#include <cstdio>

#include "command.h"
#include "zova32.h"

namespace zova_cli {

namespace {

int RunInfo(const Arguments& args) {
    if (!args.positional.empty()) return Fail("info: takes no arguments");
    std::printf("Processes   %ld\n", long(Processes));
    std::printf("Threads     %ld\n", long(Threads));
    std::printf("Processors  %lu\n", static_cast<unsigned long>(Processors));
    std::printf("MMX         %lu\n", static_cast<unsigned long>(MMX));
    std::printf("CMOV        %lu\n", static_cast<unsigned long>(CMOV));
    std::printf("TSC         %lu\n", static_cast<unsigned long>(TSC));
    return 0;
}

}  // namespace

Command InfoCommand() {
    Command command;
    command.name = "info";
    command.summary = "prints the engine's shared words";
    command.usage = "zova info";
    command.description =
        "Prints the shared words of the ZOVA32 engine, one per line as NAME VALUE:\n"
        "Processes (processes that have the engine loaded, this one included),\n"
        "Threads, Processors (worker threads per Render call), MMX (non-zero: the\n"
        "kernels take their MMX paths), CMOV and TSC (processor features, 0 or 1).\n";
    command.run = RunInfo;
    return command;
}

}  // namespace zova_cli
