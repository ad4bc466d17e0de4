// The local game server: listens until SIGINT or SIGTERM, then stops cleanly. Its first line on
// standard output is "listening on <base URL>", the address to hand to the game.
//   gameserver [--host ADDRESS] [--port N] [--data FOLDER] [--tables FOLDER] [--status N]
//              [--version TEXT] [--patch FOLDER] [--log-requests] [--request-deadline SECONDS]
//              [--connections-per-address N] [--threads N]
// --patch serves a patch folder made by bundle_builder under /patch/. --request-deadline (10) is
// how long a whole request may take to arrive, --connections-per-address (32) how many
// connections one address may hold, --threads (8) how many threads serve the connections.

#include "engine/core/Culture.h"
#include "engine/core/Debug.h"
#include "gameserver/GameServer.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage = "usage: gameserver [--host ADDRESS] [--port N] [--data FOLDER] [--tables FOLDER] "
                              "[--status N] [--version TEXT] [--patch FOLDER] [--log-requests] "
                              "[--request-deadline SECONDS] [--connections-per-address N] [--threads N]\n";

bool ParseNumber(const char* text, int min, int max, int& out) {
    return engine::TryParseInt(text, out, engine::Culture::Invariant()) && out >= min && out <= max;
}

std::optional<gameserver::GameServerOptions> Parse(int argc, char** argv) {
    gameserver::GameServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        int number = 0;
        if (arg == "--log-requests") {
            options.logRequests = true;
        } else if (arg == "--host" && hasValue) {
            options.host = argv[++i];
        } else if (arg == "--port" && hasValue) {
            if (!ParseNumber(argv[++i], 0, 65535, number)) return std::nullopt;
            options.port = static_cast<std::uint16_t>(number);
        } else if (arg == "--data" && hasValue) {
            options.dataFolder = argv[++i];
        } else if (arg == "--tables" && hasValue) {
            options.tablesFolder = argv[++i];
        } else if (arg == "--status" && hasValue) {
            if (!ParseNumber(argv[++i], 0, 2, number)) return std::nullopt;
            options.serverStatus = number;
        } else if (arg == "--version" && hasValue) {
            options.gameVersion = argv[++i];
        } else if (arg == "--patch" && hasValue) {
            options.patchFolder = argv[++i];
        } else if (arg == "--request-deadline" && hasValue) {
            if (!ParseNumber(argv[++i], 1, 3600, number)) return std::nullopt;
            options.requestDeadlineSeconds = static_cast<unsigned>(number);
        } else if (arg == "--connections-per-address" && hasValue) {
            if (!ParseNumber(argv[++i], 1, 65535, number)) return std::nullopt;
            options.connectionsPerAddress = static_cast<unsigned>(number);
        } else if (arg == "--threads" && hasValue) {
            if (!ParseNumber(argv[++i], 1, 256, number)) return std::nullopt;
            options.threads = static_cast<unsigned>(number);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<gameserver::GameServerOptions> options = Parse(argc, argv);
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    engine::Debug::SetEcho(true);
    // The request threads inherit the blocked signals; only sigwait below receives them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        gameserver::GameServer server(*options);
        std::printf("listening on %s\n", server.BaseUrl().c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The game server cannot run: ") + e.what());
        return 1;
    }
    return 0;
}
