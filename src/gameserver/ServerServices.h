#pragma once

#include "engine/core/IRandomSource.h"
#include "gameserver/GameTables.h"
#include "gameserver/RateTables.h"
#include "gameserver/ServerClock.h"

#include <filesystem>
#include <string>

namespace gameserver {

// What every endpoint may use besides its transaction: the clock, the server's random source
// (safe to share between threads), the shipped tables' limits, the rate tables and the settings
// the server reports.
struct ServerServices {
    const ServerClock& clock;
    engine::IRandomSource& random;
    const GameTables& tables;
    const RateTables& rates;
    const std::filesystem::path& tablesFolder;
    // The status reply: 0 online, 1 offline, 2 maintenance.
    int serverStatus;
    std::string gameVersion;
};

} // namespace gameserver
