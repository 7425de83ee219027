// zova: the everyday command-line tool of the ZOVA FX engine.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "crash_report.h"

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    // Plain "\n" line ends: the output is mostly read by scripts.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = zova_cli::RunCommandLine(args);
    std::fflush(stdout);
    return code;
}
