// One zova command: its name, its help and the options it takes. Each
// command lives in a file of its own (kernel_command.cpp, info_command.cpp)
// and is listed once in command_table.cpp.
#pragma once

#include <string>
#include <vector>

#include "args.h"

namespace zova_cli {

struct Command {
    const char* name;
    const char* summary;  // one line in `zova --help`
    const char* usage;    // `zova NAME --help`
    std::vector<OptionSpec> options;
    int (*run)(const Arguments& args);  // the exit code
};

extern const Command kKernelCommand;
extern const Command kInfoCommand;
extern const Command kTransitionsCommand;
extern const Command kTransitionCommand;

// Picks the command named by args[0], parses the rest and runs it.
int RunCommandLine(const std::vector<std::string>& args);

// Prints "zova: MESSAGE" on stderr and returns the exit code of a failure, 1.
int Fail(const std::string& message);

}  // namespace zova_cli
