#pragma once

#include "engine/core/DateTime.h"
#include "gameserver/RequestBody.h"
#include "gameserver/ServerServices.h"
#include "gameserver/SqlConnection.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace gameserver {

// One request on its way through an endpoint: the connection whose transaction holds every change
// of the request, the checked body, the logged-in account (0 before a login) and the instant the
// request is handled at, so every time it stores is the same.
struct EndpointContext {
    SqlConnection& db;
    const ServerServices& services;
    const RequestBody& body;
    std::int64_t account = 0;
    engine::DateTime now;
    // The local day of `now`.
    std::int64_t today = 0;
};

// An endpoint's handler: reads and writes through the context and returns the reply's "body".
// Throws Refusal to turn the request down.
using EndpointHandler = nlohmann::json (*)(EndpointContext&);

} // namespace gameserver
