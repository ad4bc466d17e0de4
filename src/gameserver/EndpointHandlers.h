#pragma once

#include "gameserver/EndpointContext.h"
#include "gameserver/SqlTransaction.h"
#include "network/NetWorkURLType.h"

#include <array>
#include <cstddef>

namespace gameserver {

// The server side of each endpoint of the client's endpoint table, in value order: the handler
// and whether its transaction writes (a writing one takes the write lock at its start, so writes
// queue instead of failing on a lock they would have to upgrade).
struct EndpointHandlerRow {
    NetWorkURLType type;
    SqlTransaction::Mode mode;
    EndpointHandler handler;
};

extern const std::array<EndpointHandlerRow, static_cast<std::size_t>(NetWorkURLType::End)> EndpointHandlers;

} // namespace gameserver
