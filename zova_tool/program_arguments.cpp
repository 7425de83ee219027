/*
 * Hands over the arguments as UTF-8, without the program's name, and switches an attached console
 * to UTF-8 until exit.
 */
#include "program_arguments.h"

#include <windows.h>

#include <cstdlib>

#include "wide_text.h"

namespace zova_cli {

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8(argv[i]));
    return args;
}

namespace {

UINT g_consoleCodePage = 0;

void PutBackConsoleCodePage() { SetConsoleOutputCP(g_consoleCodePage); }

}  // namespace

void Utf8Console() {
    DWORD mode;
    const bool console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
                         GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode);
    if (!console || g_consoleCodePage != 0) return;
    // Kept in a global because an atexit handler takes no arguments; once it is non-zero, a
    // further call returns early.
    g_consoleCodePage = GetConsoleOutputCP();
    if (g_consoleCodePage != 0 && SetConsoleOutputCP(CP_UTF8)) std::atexit(PutBackConsoleCodePage);
}

}  // namespace zova_cli
