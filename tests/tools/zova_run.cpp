#include "zova_run.h"

#include "child_process.h"
#include "wide_text.h"

namespace zova_test {

ChildRun RunZova(const std::string& arguments, bool withErrors) {
    return RunChild(L"\"" + BesideThisProgram(L"zova.exe") + L"\" " + zova_cli::Wide(arguments), withErrors);
}

}  // namespace zova_test
