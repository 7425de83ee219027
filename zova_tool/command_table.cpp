/*
 * Gathers the tool's commands into one list and gives failures one form: a line on stderr and
 * status 1.
 */
#include <cstdio>

#include "command.h"

namespace zova_cli {

std::vector<Command> Commands() {
    return {TransitionCommand(), TransitionsCommand(), KernelCommand(), SheetCommand(),
            InfoCommand(), AboutCommand()};
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "zova: %s\n", message.c_str());
    return 1;
}

}  // namespace zova_cli
