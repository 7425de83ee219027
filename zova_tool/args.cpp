#include "args.h"

namespace zova_cli {

namespace {

const OptionSpec* FindSpec(const std::vector<OptionSpec>& specs, const std::string& name) {
    for (const OptionSpec& spec : specs) {
        if (name == spec.name || (spec.shortName && name == spec.shortName)) return &spec;
    }
    return nullptr;
}

// "-5" and "-0.5" are values, not options.
bool LooksLikeOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

}  // namespace

const std::string* Arguments::Value(const std::string& name) const {
    const auto it = options.find(name);
    return it == options.end() ? nullptr : &it->second;
}

bool ParseArguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                    Arguments* out, std::string* error) {
    *out = Arguments();
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !LooksLikeOption(arg)) {
            out->positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t equals = arg.find('=');
        const bool inlineValue = arg.compare(0, 2, "--") == 0 && equals != std::string::npos;
        const std::string name = inlineValue ? arg.substr(0, equals) : arg;
        const OptionSpec* spec = FindSpec(specs, name);
        if (!spec) {
            *error = "unknown option " + name;
            return false;
        }
        if (out->Has(spec->name)) {
            *error = std::string(spec->name) + " is given twice";
            return false;
        }
        std::string value;
        if (spec->takesValue) {
            if (inlineValue) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                *error = std::string(spec->name) + " needs a value";
                return false;
            }
        } else if (inlineValue) {
            *error = std::string(spec->name) + " takes no value";
            return false;
        }
        out->options[spec->name] = value;
    }
    return true;
}

bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        if (arg == "-h" || arg == "--help") return true;
    }
    return false;
}

}  // namespace zova_cli
