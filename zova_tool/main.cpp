// zova: the everyday command-line tool of the ZOVA FX engine.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "crash_report.h"
#include "program_arguments.h"

namespace {

// Ctrl+C or Ctrl+Break ends a run as the system's handler does on Windows,
// with STATUS_CONTROL_C_EXIT (Wine's ends it with status 0, a success).
// The files being written are removed first: their own handler, made when
// the first is, comes before this one. One line on stderr says why the run
// ended, so that a caller can tell an interrupted run from a crash when
// Wine's loader dies of a signal while it ends the process (as it may with
// the pool's threads still running).
BOOL WINAPI EndInterrupted(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    static const char kLine[] = "zova: interrupted\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), kLine, DWORD(sizeof kLine - 1), &written, nullptr);
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    zova_crash::InstallCrashReport();
    SetConsoleCtrlHandler(EndInterrupted, TRUE);
    // Plain "\n" line ends: the output is mostly read by scripts.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    zova_cli::Utf8Console();
    const std::vector<std::string> args = zova_cli::Utf8Arguments(argc, argv);
    const int code = zova_cli::RunCommandLine(args);
    std::fflush(stdout);
    return code;
}
