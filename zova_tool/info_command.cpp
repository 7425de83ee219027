// zova info: the engine's shared words as this process finds them.
#include <cstdio>
#include <string>

#include "command.h"
#include "engine_words.h"

namespace zova_cli {

namespace {

int RunInfo(const Arguments& args) {
    if (!args.positional.empty()) return Fail("info: takes no arguments");
    EngineLibrary engine;
    std::string error;
    // Opened before the first printf, so a failure prints the error without a partial listing.
    if (!engine.Open(&error)) return Fail(error);
    const SharedWords& words = engine.words();
    // Each word is read through its pointer when its own line is printed, so the six lines are not
    // one snapshot: a shared count can change between two of them. The casts make each argument
    // the type that %ld or %lu expects, whatever integer type the word has.
    std::printf("Processes   %ld\n", long(*words.processes));
    std::printf("Threads     %ld\n", long(*words.threads));
    std::printf("Processors  %lu\n", static_cast<unsigned long>(*words.processors));
    std::printf("MMX         %lu\n", static_cast<unsigned long>(*words.mmx));
    std::printf("CMOV        %lu\n", static_cast<unsigned long>(*words.cmov));
    std::printf("TSC         %lu\n", static_cast<unsigned long>(*words.tsc));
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
    // RunInfo refuses positional arguments itself, since the command takes none.
    command.run = RunInfo;
    return command;
}

}  // namespace zova_cli
