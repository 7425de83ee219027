// The options of the zova commands as each command lists them, and what a
// command line gave them once it is read (command_line.cpp reads it).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zova_cli {

struct OptionSpec {
    const char* name;       // "--weights"
    const char* shortName;  // "-o", or nullptr
    const char* valueName;  // "A,B[,C]" in the help; nullptr for a flag
    const char* help;       // its lines in the help, "\n" between them
};

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // by long name; flags map to ""

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    // The option's value, or nullptr when it was not given.
    const std::string* Value(const std::string& name) const;
};

}  // namespace zova_cli
