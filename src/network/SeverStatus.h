#pragma once

#include <cstdint>

// The game server's state, from the server-status reply.
enum class SeverStatus : std::int32_t {
    None = -1,
    Online = 0,
    Offline = 1,
    Inspection = 2,
};
