// zova: the everyday command-line tool of the ZOVA FX engine.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "crash_report.h"
#include "program_arguments.h"

int wmain(int argc, wchar_t** argv) {
    zova_crash::InstallCrashReport();
    // Plain "\n" line ends: the output is mostly read by scripts.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    zova_cli::Utf8Console();
    const std::vector<std::string> args = zova_cli::Utf8Arguments(argc, argv);
    const int code = zova_cli::RunCommandLine(args);
    std::fflush(stdout);
    return code;
}
