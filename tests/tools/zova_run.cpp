#include "zova_run.h"

#include "child_process.h"

namespace zova_test {

ChildRun RunZova(const std::string& arguments, bool withErrors) {
    ChildRun run;
    const std::wstring line = L"\"" + BesideThisProgram(L"zova.exe") + L"\" " +
                              std::wstring(arguments.begin(), arguments.end());
    run.output = RunChild(line, &run.exitCode, withErrors);
    return run;
}

}  // namespace zova_test
