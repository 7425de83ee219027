/*
 * Quotes the program's path, which may hold spaces, and appends the arguments widened from UTF-8
 * but otherwise untouched.
 */
#include "zova_run.h"

#include "child_process.h"
#include "wide_text.h"

namespace zova_test {

ChildRun RunZova(const std::string& arguments, bool withErrors) {
    ChildRun run;
    const std::wstring line =
        L"\"" + BesideThisProgram(L"zova.exe") + L"\" " + zova_cli::Wide(arguments);
    run.output = RunChild(line, &run.exitCode, withErrors);
    return run;
}

}  // namespace zova_test
