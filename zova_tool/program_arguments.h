// The command line and the terminal in UTF-8. zova's entry point is wmain,
// which the C runtime gives the words in UTF-16: a char argv would hold the
// ANSI code page's version of each, with "?" for every character it lacks.
#pragma once

#include <string>
#include <vector>

namespace zova_cli {

// The words after the program's name, in UTF-8.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);

// A console shows what is written to it as UTF-8 for the rest of the run
// (its code page is put back when the program ends); a pipe or a file gets
// the bytes unchanged anyway.
void Utf8Console();

}  // namespace zova_cli
