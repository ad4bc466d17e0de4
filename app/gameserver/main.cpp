// The local game server: listens until SIGINT or SIGTERM, then stops cleanly. Its first line on
// standard output is "listening on <base URL>", the address to hand to the game. `gameserver --help`
// lists the options (the table below). The whole log goes to gameserver.log in the data folder; the
// terminal shows its problems only.

#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/io/LogFile.h"
#include "engine/io/TerminalLog.h"
#include "gameserver/GameServer.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

namespace {

// Fills a GameServerOptions from the command line, then runs the server for as long as main waits
// for a stop signal. The handlers overwrite defaults that the options object already holds, and
// the help texts quote those defaults because they are built before parsing. The signals are
// blocked before the server is constructed, and leaving the try block destroys the server while
// both log sinks still exist. A start that throws ends in the catch with status 1.
engine::CommandLine Commands(gameserver::GameServerOptions& options, bool& verbose) {
    const auto flag = [](bool& target) { return [&target](const std::string&) { return target = true; }; };
    const auto count = [](unsigned& target, int min, int max) {
        // min and max are copied because they are gone once count returns, while target refers to
        // the option field itself and must stay a reference.
        return [&target, min, max](const std::string& value) {
            int number = 0;
            if (!engine::CommandLine::ReadInt(value, min, max, number)) return false;
            // Every range passed to count starts at 1, so the cast never meets a negative number;
            // a refused value leaves target as it was.
            target = static_cast<unsigned>(number);
            return true;
        };
    };
    // Generic because it serves text fields such as host as well as paths such as dataFolder; both
    // can be assigned from a string and tested with empty().
    const auto folder = [](auto& target) {
        return [&target](const std::string& value) {
            target = value;
            return !value.empty();
        };
    };
    return engine::CommandLine(
        "gameserver", "The local game server: the accounts and the game's requests over HTTP.",
        {
            {"--host", "ADDRESS", "the address to listen on (default " + options.host + ")", folder(options.host)},
            {"--port", "N",
             "the port to listen on, 0 for any free one (default " +
                 std::to_string(gameserver::GameServerOptions::DefaultPort) + ")",
             [&options](const std::string& value) {
                 int port = 0;
                 if (!engine::CommandLine::ReadInt(value, 0, 65535, port)) return false;
                 // The range check makes the narrowing lossless: 65535 is the largest value that
                 // fits, whereas 65536 would wrap to 0 and ask for any free port.
                 options.port = static_cast<std::uint16_t>(port);
                 return true;
             }},
            {"--data", "FOLDER",
             "the folder of the accounts database and the log (default " + options.dataFolder.string() + ")",
             folder(options.dataFolder)},
            {"--tables", "FOLDER", "the folder of the game's XML tables (default: the shipped ones)",
             folder(options.tablesFolder)},
            {"--status", "N", "the status reported to the game: 0 online, 1 offline, 2 maintenance",
             [&options](const std::string& value) {
                 return engine::CommandLine::ReadInt(value, 0, 2, options.serverStatus);
             }},
            {"--version", "TEXT", "the game version reported to the game (default " + options.gameVersion + ")",
             folder(options.gameVersion)},
            {"--patch", "FOLDER", "serve the patch folder made by bundle_builder under /patch/",
             [&options](const std::string& value) {
                 options.patchFolder = value;
                 return !value.empty();
             }},
            {"--log-requests", "", "log one line per request (endpoint, status, time taken), never a body",
             flag(options.logRequests)},
            {"--request-deadline", "SECONDS",
             "how long a whole request may take to arrive (default " +
                 std::to_string(options.requestDeadlineSeconds) + ")",
             count(options.requestDeadlineSeconds, 1, 3600)},
            {"--connections-per-address", "N",
             "how many connections one address may hold (default " + std::to_string(options.connectionsPerAddress) +
                 ")",
             count(options.connectionsPerAddress, 1, 65535)},
            {"--threads", "N", "how many threads serve the connections (default " + std::to_string(options.threads) + ")",
             count(options.threads, 1, 256)},
            {"--verbose", "", "show every log entry on the terminal, not only warnings and errors", flag(verbose)},
        });
}

} // namespace

int main(int argc, char** argv) {
    gameserver::GameServerOptions options;
    bool verbose = false;
    const engine::CommandLine::Result parsed = Commands(options, verbose).Parse(argc, argv);
    if (parsed != engine::CommandLine::Result::Run) return engine::CommandLine::ExitStatus(parsed);

    engine::TerminalLog terminal(verbose);
    // Must follow parsing, since --data decides the folder.
    engine::LogFile log(options.dataFolder / "gameserver.log");
    // The request threads inherit the blocked signals; only sigwait below receives them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Has to come before the server starts its threads. A SIGTERM that arrives during the start
    // stays pending, and sigwait then returns with it at once, so an early stop still takes the
    // orderly way out.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        gameserver::GameServer server(options);
        engine::Debug::Log("The game server listens on " + server.BaseUrl());
        // Printed only after the constructor has returned, so a program that reads this line can
        // connect straight away.
        std::printf("listening on %s\n", server.BaseUrl().c_str());
        // Standard output into a pipe is fully buffered, so without the flush the line would sit
        // in the buffer while sigwait blocks, and a reader waiting for it would hang.
        std::fflush(stdout);
        int signal = 0;
        // Puts the main thread to sleep and takes the signal off the pending set, so the default
        // action, killing the process, does not happen and the server's destructor runs.
        sigwait(&stop, &signal);
        engine::Debug::Log("The game server stops (signal " + std::to_string(signal) + ")");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The game server cannot run: ") + e.what());
        return 1;
    }
    return 0;
}
