#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One option of a program: its name ("--frames"), the name of its value ("N"; empty for a switch),
// one line of help, and what it does with its value (false when the value is not valid).
struct CommandLineOption {
    std::string name;
    std::string value;
    std::string help;
    std::function<bool(const std::string& value)> apply;
};

// A program's options as one table. "--help" (or "-h") is always there. Values come as the next
// argument or after "=" ("--frames 60", "--frames=60").
class CommandLine {
public:
    enum class Result { Run, Help, Invalid };

    CommandLine(std::string program, std::string summary, std::vector<CommandLineOption> options,
                std::string epilogue = {});

    // Applies each argument in order. --help prints the help to `out`; an unknown option, a missing
    // value or a value its option refuses is named on `err` with a pointer to --help.
    Result Parse(int argc, const char* const* argv, std::FILE* out = stdout, std::FILE* err = stderr) const;
    // The usage line, the summary, then one line per option and the epilogue.
    std::string Help() const;

    // The status a program ends with when it does not run: 0 after --help, 2 for bad arguments.
    static int ExitStatus(Result result) { return result == Result::Help ? 0 : 2; }

    // Value readers for the option table: a decimal integer within [min, max] in the invariant
    // culture, written to `out` only when valid.
    static bool ReadInt(const std::string& text, int min, int max, int& out);

private:
    const CommandLineOption* Find(std::string_view name) const;

    std::string program;
    std::string summary;
    std::vector<CommandLineOption> options;
    std::string epilogue;
};

} // namespace engine
