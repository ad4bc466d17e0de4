#pragma once

#include "engine/core/DateTime.h"

#include <functional>

namespace KesUtil::ServerTime {

// A network-time client's result: on success the network time in the device's local time; on
// failure the time means nothing. Called on whatever thread the client finished on.
using TimeCallback = std::function<void(bool success, engine::DateTime time)>;

} // namespace KesUtil::ServerTime
