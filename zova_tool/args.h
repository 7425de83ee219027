// Command-line options of the zova commands: each command lists the options
// it takes, and ParseArguments splits its arguments into those options and
// the positional arguments.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zova_cli {

struct OptionSpec {
    const char* name;       // "--weights"
    const char* shortName;  // "-o", or nullptr
    bool takesValue;        // false: a flag
};

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // by long name; flags map to ""

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    // The option's value, or nullptr when it was not given.
    const std::string* Value(const std::string& name) const;
};

// Accepts "--name value", "--name=value" and "-o value"; a lone "--" ends the
// options. Fails, with a message for the user, on an option the command does
// not take, an option given twice, or a missing value.
bool ParseArguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                    Arguments* out, std::string* error);

// True when the arguments ask for help (-h or --help before any "--").
bool AsksForHelp(const std::vector<std::string>& args);

}  // namespace zova_cli
