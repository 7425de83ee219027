// Runs a helper program as a second process and collects what it prints.
#pragma once

#include <string>

namespace zova_test {

// How a helper program ended: its exit status, which every caller checks
// (a helper that prints its whole report and then crashes ends with 3),
// and what it printed.
struct [[nodiscard]] ChildRun {
    unsigned long status = 0;
    std::string output;  // stdout, and stderr too when asked for
};

// Full path of a program that sits beside the running test program.
std::wstring BesideThisProgram(const wchar_t* fileName);

// Runs `commandLine` and waits for it; `withErrors`: its stderr goes into
// the output too, else to this program's stderr. Fails the current test
// when the program cannot be started (status then 0xFFFFFFFF).
ChildRun RunChild(const std::wstring& commandLine, bool withErrors = false);

}  // namespace zova_test
