/*
 * Reads a program's arguments against its option table and prints help from the same table. Parse
 * goes from left to right, finds each option by name, works out its value and hands it to the
 * option's apply function at once. It stops at the first help request or error, and options
 * applied before that stay applied. Help and the error messages share Label, so both show an
 * option the same way.
 */
#include "engine/core/CommandLine.h"

#include "engine/core/Culture.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view HelpName = "--help";

std::string Label(const CommandLineOption& option) {
    return option.value.empty() ? option.name : option.name + " " + option.value;
}

} // namespace

CommandLine::CommandLine(std::string program, std::string summary, std::vector<CommandLineOption> options,
                         std::string epilogue)
    : program(std::move(program)), summary(std::move(summary)), options(std::move(options)),
      epilogue(std::move(epilogue)) {}

// The pointer leads into the option table, so it is valid as long as the table is. With duplicate
// names the first entry wins.
const CommandLineOption* CommandLine::Find(std::string_view name) const {
    const auto found =
        std::find_if(options.begin(), options.end(), [name](const CommandLineOption& o) { return o.name == name; });
    return found == options.end() ? nullptr : &*found;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv, std::FILE* out, std::FILE* err) const {
    // argv[0] is the program itself, so reading starts at 1; with no arguments the result is Run.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Tested before the table, so an option of the same name there would not be reached.
        if (arg == HelpName || arg == "-h") {
            std::fputs(Help().c_str(), out);
            return Result::Help;
        }
        std::string value;
        bool inlineValue = false;
        // The first "=" splits the argument, so "--title=a=b" has the value "a=b". The value must
        // be copied out before arg is cut down to the name.
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            value = std::string(arg.substr(equals + 1));
            arg = arg.substr(0, equals);
            // Tells "--name=", an empty value that goes to apply, from "--name", which takes the
            // next argument.
            inlineValue = true;
        }
        const CommandLineOption* option = Find(arg);
        if (!option) {
            std::fprintf(err, "%s: unknown option '%s' (%s --help lists the options)\n", program.c_str(),
                         std::string(arg).c_str(), program.c_str());
            return Result::Invalid;
        }
        if (option->value.empty()) {
            if (inlineValue) {
                std::fprintf(err, "%s: %s takes no value\n", program.c_str(), option->name.c_str());
                return Result::Invalid;
            }
        } else if (!inlineValue) {
            if (i + 1 >= argc) {
                std::fprintf(err, "%s: %s needs a value (%s)\n", program.c_str(), option->name.c_str(),
                             Label(*option).c_str());
                return Result::Invalid;
            }
            // The next argument is taken whatever it looks like, even with leading dashes, and the
            // loop then skips it.
            value = argv[++i];
        }
        // A switch gets here with an empty value.
        if (!option->apply(value)) {
            std::fprintf(err, "%s: '%s' is not a valid value for %s (%s --help lists the options)\n", program.c_str(),
                         value.c_str(), Label(*option).c_str(), program.c_str());
            return Result::Invalid;
        }
    }
    return Result::Run;
}

std::string CommandLine::Help() const {
    // The width starts from the built-in help entry and grows to the longest label, so the padding
    // below cannot go negative. With width 12, a label of 10 characters gets 4 spaces.
    std::size_t width = std::string(HelpName).size();
    for (const CommandLineOption& option : options)
        width = std::max(width, Label(option).size());
    std::string text = "usage: " + program + " [OPTION]...\n" + summary + "\n\n";
    const auto line = [&](const std::string& label, const std::string& help) {
        text += "  " + label + std::string(width - label.size() + 2, ' ') + help + "\n";
    };
    for (const CommandLineOption& option : options)
        line(Label(option), option.help);
    line(std::string(HelpName), "show this help and exit");
    if (!epilogue.empty()) text += "\n" + epilogue + "\n";
    return text;
}

bool CommandLine::ReadInt(const std::string& text, int min, int max, int& out) {
    // TryParseInt sets its output to 0 even when it fails, so a local takes the number and the
    // caller's value survives bad text.
    int number = 0;
    if (!TryParseInt(text, number, Culture::Invariant()) || number < min || number > max) return false;
    out = number;
    return true;
}

} // namespace engine
