/*
 * Runs a small option table through CommandLine and checks the result, both output streams and the
 * values the options set. Parse builds the table anew for each call, with handlers that write into
 * the Parsed it returns, and catches the output in memory. The tests then cover a normal run, a
 * request for help and each kind of refused argument, together with the exit status for the last
 * two.
 */
#include "engine/core/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine_core_CommandLineTest {

using namespace engine;

namespace {

// A program with a switch, a number within 1..9 and a text, parsed with its output kept.
struct Parsed {
    CommandLine::Result result;
    std::string out, err;
    // The defaults matter to the tests: a refused argument must leave level at 5.
    bool loud = false;
    int level = 5;
    std::string name;
};

Parsed Parse(std::vector<const char*> arguments) {
    Parsed parsed;
    // The handlers hold a reference to the local parsed, and a handler's result says whether its
    // value was accepted. The one for --loud returns the value of its assignment, which is true.
    CommandLine commands("tool", "A tool.",
                         {{"--loud", "", "speak up", [&](const std::string&) { return parsed.loud = true; }},
                          {"--level", "N", "how much, 1 to 9",
                           [&](const std::string& v) { return CommandLine::ReadInt(v, 1, 9, parsed.level); }},
                          {"--name", "TEXT", "what to call it",
                           [&](const std::string& v) {
                               parsed.name = v;
                               return true;
                           }}},
                         "Files go to the tool's folder.");
    // The first argument is the program's own name, as in main, so callers list only the options.
    arguments.insert(arguments.begin(), "tool");
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    parsed.result = commands.Parse(static_cast<int>(arguments.size()), arguments.data(), out, err);
    // The text and size of a memory stream are settled only by a flush or a close, so both streams
    // are closed before their text is read.
    std::fclose(out);
    std::fclose(err);
    parsed.out = outText;
    parsed.err = errText;
    // open_memstream allocates the buffers with malloc and leaves them to the caller, even after
    // the close.
    std::free(outText);
    std::free(errText);
    return parsed;
}

TEST(CommandLine, AppliesEachOptionInOrder) {
    // A value may follow its option as the next argument or after an equals sign. The name is
    // given in both ways, and the later one, crate, wins.
    const Parsed parsed = Parse({"--loud", "--level", "7", "--name=box", "--name", "crate"});
    EXPECT_EQ(parsed.result, CommandLine::Result::Run);
    EXPECT_TRUE(parsed.loud);
    EXPECT_EQ(parsed.level, 7);
    EXPECT_EQ(parsed.name, "crate");
    EXPECT_EQ(parsed.out + parsed.err, "");
}

TEST(CommandLine, HelpListsEveryOptionOnOneLineAndEndsWithStatusZero) {
    for (const char* help : {"--help", "-h"}) {
        // Help ends the parsing where it stands: the unknown option after it is not reported.
        const Parsed parsed = Parse({"--level", "3", help, "--bogus"});
        EXPECT_EQ(parsed.result, CommandLine::Result::Help);
        EXPECT_EQ(CommandLine::ExitStatus(parsed.result), 0);
        EXPECT_EQ(parsed.out, "usage: tool [OPTION]...\n"
                              "A tool.\n"
                              "\n"
                              "  --loud       speak up\n"
                              "  --level N    how much, 1 to 9\n"
                              "  --name TEXT  what to call it\n"
                              "  --help       show this help and exit\n"
                              "\n"
                              "Files go to the tool's folder.\n");
        EXPECT_EQ(parsed.err, "");
    }
}

TEST(CommandLine, BadArgumentsAreNamedAndEndWithStatusTwo) {
    struct Case {
        std::vector<const char*> arguments;
        std::string message;
    };
    // The third to fifth cases are a missing value, a number outside 1 to 9 and text that is no
    // number; the last gives a value to a switch that takes none.
    const Case cases[] = {
        {{"--bogus"}, "tool: unknown option '--bogus' (tool --help lists the options)\n"},
        {{"loud"}, "tool: unknown option 'loud' (tool --help lists the options)\n"},
        {{"--level"}, "tool: --level needs a value (--level N)\n"},
        {{"--level", "12"}, "tool: '12' is not a valid value for --level N (tool --help lists the options)\n"},
        {{"--level=x"}, "tool: 'x' is not a valid value for --level N (tool --help lists the options)\n"},
        {{"--loud=yes"}, "tool: --loud takes no value\n"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.result, CommandLine::Result::Invalid) << c.message;
        EXPECT_EQ(CommandLine::ExitStatus(parsed.result), 2);
        EXPECT_EQ(parsed.err, c.message);
        EXPECT_EQ(parsed.out, "");
        EXPECT_EQ(parsed.level, 5) << "a refused value leaves the option as it was";
    }
}

} // namespace

} // namespace engine_core_CommandLineTest
