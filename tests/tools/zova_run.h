// zova.exe, which sits beside the test program, run as a child process.
#pragma once

#include <string>

#include "child_process.h"

namespace zova_test {

// Runs zova with the arguments as they stand, UTF-8 (quote paths with
// spaces); `withErrors`: stderr too, else stdout alone.
ChildRun RunZova(const std::string& arguments, bool withErrors = true);

}  // namespace zova_test
