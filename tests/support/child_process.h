// Runs a helper program as a second process and collects what it prints.
#pragma once

#include <string>

namespace zova_test {

// Full path of a program that sits beside the running test program.
std::wstring BesideThisProgram(const wchar_t* fileName);

// Runs `commandLine`, waits for it and returns its standard output, and its
// error output too when `withErrors`; sets *exitCode. Fails the current test
// when the program cannot be started.
std::string RunChild(const std::wstring& commandLine, unsigned long* exitCode = nullptr,
                     bool withErrors = false);

}  // namespace zova_test
