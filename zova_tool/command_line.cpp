// The zova command line, read with CLI11: one subcommand per command, and
// one per variant of a command (the kernels of `zova kernel`), each with the
// options its table lists. CLI11 only collects what each option was given;
// the commands check the values themselves, so that a bad value gets the
// command's own message and --help is honoured whatever else is wrong.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <sstream>

#include "command.h"

namespace zova_cli {

namespace {

// Help as zova prints it: the usage line and the command's paragraphs, its
// options, its variants or commands by their one-line summaries, its footer.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter() { column_width(28); }

    void SetSummary(const CLI::App* app, const std::string& summary) { summaries_[app] = summary; }

    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        std::string out = app->get_description();
        const std::vector<const CLI::Option*> options = app->get_options(
            [](const CLI::Option* o) { return o->nonpositional() && !o->get_group().empty(); });
        out += "\nOptions:\n";
        for (const CLI::Option* option : options) out += make_option(option, false);
        for (const std::string& group : SubcommandGroups(app)) {
            out += "\n" + group + ":\n";
            for (const CLI::App* sub : app->get_subcommands(
                     [&](const CLI::App* s) { return s->get_group() == group; })) {
                std::stringstream line;
                const auto summary = summaries_.find(sub);
                CLI::detail::format_help(line, sub->get_name(),
                                         summary == summaries_.end() ? "" : summary->second, 23);
                out += line.str();
            }
        }
        if (!app->get_footer().empty()) out += "\n" + app->get_footer() + "\n";
        return out;
    }

private:
    static std::vector<std::string> SubcommandGroups(const CLI::App* app) {
        std::vector<std::string> groups;
        for (const CLI::App* sub : app->get_subcommands({})) {
            if (std::find(groups.begin(), groups.end(), sub->get_group()) == groups.end()) {
                groups.push_back(sub->get_group());
            }
        }
        return groups;
    }

    std::map<const CLI::App*, std::string> summaries_;
};

// What the command line gave one command or variant: the texts of each
// option, as often as it was given, and the other arguments.
struct Given {
    const Command* command = nullptr;
    const Given* parent = nullptr;  // for a variant, its command
    CLI::App* app = nullptr;
    std::string path;  // "kernel Zerivodur"
    std::vector<std::string> positional;
    std::map<std::string, std::vector<std::string>> texts;  // by long name
};

std::string HelpText(const Command& command) {
    return "usage: " + command.usage + "\n\n" + command.description;
}

void Declare(CLI::App* app, const Command& command, const Given* parent, HelpFormatter* formatter,
             std::list<Given>* all) {
    Given& given = all->emplace_back();
    given.command = &command;
    given.parent = parent;
    given.app = app;
    given.path = parent ? parent->path + " " + command.name : command.name;
    // A Windows build of CLI11 takes /NAME for an option: every absolute
    // path written the POSIX way would be one.
    app->allow_windows_style_options(false);
    formatter->SetSummary(app, command.summary);
    app->description(HelpText(command));
    app->footer(command.footer);
    // Every argument that is not an option, in order; hidden from the help,
    // whose usage line names them.
    app->add_option("arguments", given.positional)->group("");
    for (const OptionSpec& spec : command.options) {
        const std::string names =
            spec.shortName ? std::string(spec.shortName) + "," + spec.name : std::string(spec.name);
        std::vector<std::string>* texts = &given.texts[spec.name];
        CLI::Option* option = app->add_option(
            names,
            [texts](const CLI::results_t& results) {
                texts->insert(texts->end(), results.begin(), results.end());
                return true;
            },
            spec.help);
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        if (spec.valueName) {
            // A value is taken unless the next argument is an option, so that
            // a missing value is reported as such.
            option->type_name(spec.valueName)->expected(0, 1);
        } else {
            option->expected(0);
        }
    }
    if (command.variants.empty()) return;
    // The first argument names the variant; what comes before it goes to the
    // command's own run, which says what is wrong.
    app->require_subcommand(0, 1)->allow_extras();
    std::string heading = command.variantNoun + "s";  // "Kernels:" in the help
    heading[0] = char(std::toupper(static_cast<unsigned char>(heading[0])));
    for (const Command& variant : command.variants) {
        CLI::App* sub = app->add_subcommand(variant.name, "");
        sub->ignore_case()->allow_extras(false)->group(heading);
        Declare(sub, variant, &given, formatter, all);
    }
}

// An option given twice, a value missing, or one given to a flag: false
// with the message. CLI11 has turned away the options the command lacks.
bool CollectArguments(const Given& given, Arguments* out, std::string* error) {
    out->positional = given.positional;
    for (const OptionSpec& spec : given.command->options) {
        const std::vector<std::string>& texts = given.texts.at(spec.name);
        if (texts.empty()) continue;
        if (texts.size() > 1) {
            *error = std::string(spec.name) + " is given twice";
            return false;
        }
        // CLI11 gives a flag "true", or the text of --flag=TEXT.
        if (!spec.valueName && texts[0] != "true") {
            *error = std::string(spec.name) + " takes no value";
            return false;
        }
        if (spec.valueName && texts[0].empty()) {
            *error = std::string(spec.name) + " needs a value";
            return false;
        }
        out->options[spec.name] = spec.valueName ? texts[0] : "";
    }
    return true;
}

int FailReading(const Given& given, const std::string& message) {
    const Given& command = given.parent ? *given.parent : given;
    return Fail(command.command->name + ": " + message + " (see \"zova " + given.path +
                " --help\")");
}

// The variant or command that the line names: the one parsed deepest.
const Given* Chosen(const std::list<Given>& all) {
    const Given* chosen = nullptr;
    for (const Given& given : all) {
        if (given.app->parsed() && (!chosen || given.parent == chosen)) chosen = &given;
    }
    return chosen;
}

int Run(const Given& given) {
    Arguments arguments;
    std::string error;
    if (!CollectArguments(given, &arguments, &error)) return FailReading(given, error);
    // Large frames are held in std::vector: an allocation that fails ends the
    // command with that reason, not with whatever step happened to fail next.
    try {
        return given.command->run(arguments);
    } catch (const std::bad_alloc&) {
        return Fail(given.command->name + ": out of memory");
    }
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& line) {
    const std::vector<Command> commands = Commands();
    CLI::App root("", "zova");
    root.allow_windows_style_options(false);
    auto formatter = std::make_shared<HelpFormatter>();
    root.formatter(formatter);
    root.set_help_flag("-h,--help", "prints this help");
    AddVersionFlag(&root);
    root.description("usage: zova COMMAND [ARGUMENTS]\n");
    root.footer("\"zova COMMAND --help\" describes one command.");
    root.require_subcommand(0, 1);
    std::list<Given> all;
    for (const Command& command : commands) {
        CLI::App* app = root.add_subcommand(command.name, "");
        app->group("Commands");
        Declare(app, command, nullptr, formatter.get(), &all);
    }
    if (line.empty()) {
        std::fputs(root.help().c_str(), stderr);
        return 1;
    }

    // "zova help [COMMAND ...]" is "zova [COMMAND ...] --help".
    std::vector<std::string> args = line;
    if (args[0] == "help") {
        args.erase(args.begin());
        args.push_back("--help");
    }
    const bool named = args[0] == "-h" || args[0] == "--help" || args[0] == "--version" ||
                       std::any_of(commands.begin(), commands.end(),
                                   [&](const Command& c) { return c.name == args[0]; });
    if (!named) return Fail("unknown command \"" + args[0] + "\"; \"zova --help\" lists the commands");

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
    try {
        root.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::fputs(root.help().c_str(), stdout);  // of the command or variant named
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::puts(e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        const Given* chosen = Chosen(all);
        if (!chosen) return Fail(e.what());
        for (const Given* given = chosen; given; given = given->parent) {
            if (given->app->remaining_size() == 0) continue;
            const std::string first = given->app->remaining().front();
            return FailReading(*chosen, first[0] == '-' ? "unknown option " + first
                                                        : "unexpected argument \"" + first + "\"");
        }
        return FailReading(*chosen, e.what());
    }
    const Given* chosen = Chosen(all);
    if (chosen->parent && chosen->parent->app->remaining_size() > 0) {
        const std::string& noun = chosen->parent->command->variantNoun;
        return FailReading(*chosen, chosen->parent->app->remaining().front() +
                                        " comes before the " + noun + "'s name; give the " +
                                        noun + " first");
    }
    return Run(*chosen);
}

}  // namespace zova_cli
