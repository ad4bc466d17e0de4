#pragma once

#include <cstdint>

// The "statusCode" values the game server puts in its replies. 200 and 201 are success, 400 and 404
// are retried, every other value fails at once.
enum class SeverStatusCode : std::int32_t {
    Success = 200,
    Created = 201,
    Fail = 400,
    SameName = 401,
    SeverError = 404,
};
