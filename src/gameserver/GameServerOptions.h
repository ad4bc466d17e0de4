#pragma once

#include "engine/core/IClockSource.h"
#include "engine/core/IRandomSource.h"
#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace gameserver {

// How a game server runs: where it listens, where its database and the game's tables are, what
// it reports as status and version, and (for tests) its clock and random source.
struct GameServerOptions {
    // The port the game's server client calls by default.
    static constexpr std::uint16_t DefaultPort = 7780;

    std::string host = "127.0.0.1";
    // 0 lets the system pick a free port.
    std::uint16_t port = DefaultPort;
    // The folder of the database file (created when missing).
    std::filesystem::path dataFolder = "gameserver-data";
    std::filesystem::path tablesFolder = std::filesystem::path(GAME_SOURCE_DATA_DIR) / "Resources/Data/XML";
    // 0 online, 1 offline, 2 maintenance.
    int serverStatus = 0;
    std::string gameVersion = "1.0.0";
    // The engine's wall clock when none is given.
    std::shared_ptr<engine::IClockSource> clock;
    // The machine's time zone when none is given.
    std::optional<engine::TimeSpan> localOffset;
    // A generator seeded by the operating system when none is given.
    std::shared_ptr<engine::IRandomSource> random;
    // Logs one line per request (endpoint, status, time taken), never a body.
    bool logRequests = false;
    // A patch folder made by the bundle builder, served under "/patch/" (PatchFolder); none serves
    // no patch.
    std::optional<std::filesystem::path> patchFolder;
    // Seconds a whole request (headers and body) may take to arrive; a connection that trickles
    // one slower is closed (HttpServer).
    unsigned requestDeadlineSeconds = 10;
    // Connections one address may hold at once; more are refused. A game holds one or two.
    unsigned connectionsPerAddress = 32;
    // The threads that serve every connection.
    unsigned threads = 8;
};

} // namespace gameserver
