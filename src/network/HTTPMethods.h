#pragma once

#include <cstdint>

// The HTTP method of a request packet.
enum class HTTPMethods : std::uint8_t {
    GET = 0,
    POST = 2,
};
