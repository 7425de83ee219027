// One zova command: its name, its help, the options it takes and what runs
// it. Each command lives in a file of its own (kernel_command.cpp,
// info_command.cpp) and is listed once in command_table.cpp; the command
// line is read for all of them in command_line.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "args.h"

namespace CLI {
class App;
}

namespace zova_cli {

struct Command {
    std::string name;
    std::string summary;      // one line in `zova --help`
    std::string usage;        // "zova kernel KERNEL A.png B.png -o OUT.png [options]"
    std::string description;  // the paragraphs of `zova NAME --help`
    std::string footer;       // its last lines
    std::vector<OptionSpec> options;
    std::function<int(const Arguments&)> run;  // the exit code

    // Commands picked by the first argument, in any case, each with options
    // of its own: the kernels of `zova kernel`. `run` then gets the arguments
    // only when none of them is named, to say what is wrong.
    std::string variantNoun;  // "kernel": what a variant is called in messages
    std::vector<Command> variants;
};

Command KernelCommand();
Command InfoCommand();
Command AboutCommand();
Command TransitionsCommand();
Command TransitionCommand();
Command SheetCommand();

// Every command, in the order `zova --help` lists them.
std::vector<Command> Commands();

// Gives the command line `zova --version`, which prints the release number.
void AddVersionFlag(CLI::App* root);

// Picks the command named by args[0], reads the rest and runs it.
int RunCommandLine(const std::vector<std::string>& args);

// Prints "zova: MESSAGE" on stderr and returns the exit code of a failure, 1.
int Fail(const std::string& message);

}  // namespace zova_cli
