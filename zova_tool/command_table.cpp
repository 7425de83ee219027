#include <cstdio>
#include <new>

#include "command.h"

namespace zova_cli {

namespace {

// In the order `zova --help` lists them.
const Command* const kCommands[] = {
    &kTransitionCommand,
    &kTransitionsCommand,
    &kKernelCommand,
    &kInfoCommand,
};

const Command* FindCommand(const std::string& name) {
    for (const Command* command : kCommands) {
        if (name == command->name) return command;
    }
    return nullptr;
}

void PrintOverview(std::FILE* to) {
    std::fputs("usage: zova COMMAND [ARGUMENTS]\n\nCommands:\n", to);
    for (const Command* command : kCommands) {
        std::fprintf(to, "  %-12s %s\n", command->name, command->summary);
    }
    std::fputs("\n\"zova COMMAND --help\" describes one command.\n", to);
}

}  // namespace

int Fail(const std::string& message) {
    std::fprintf(stderr, "zova: %s\n", message.c_str());
    return 1;
}

int RunCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) {
        PrintOverview(stderr);
        return 1;
    }
    const std::string& name = args[0];
    if (name == "-h" || name == "--help" || (name == "help" && args.size() == 1)) {
        PrintOverview(stdout);
        return 0;
    }
    const bool helpFor = name == "help";
    const Command* command = FindCommand(helpFor ? args[1] : name);
    if (!command) {
        return Fail("unknown command \"" + (helpFor ? args[1] : name) +
                    "\"; \"zova --help\" lists the commands");
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (helpFor || AsksForHelp(rest)) {
        std::fputs(command->usage, stdout);
        return 0;
    }
    Arguments parsed;
    std::string error;
    if (!ParseArguments(rest, command->options, &parsed, &error)) {
        return Fail(std::string(command->name) + ": " + error + " (see \"zova " + command->name +
                    " --help\")");
    }
    // Large frames are held in std::vector: an allocation that fails ends the
    // command with that reason, not with whatever step happened to fail next.
    try {
        return command->run(parsed);
    } catch (const std::bad_alloc&) {
        return Fail(std::string(command->name) + ": out of memory");
    }
}

}  // namespace zova_cli
