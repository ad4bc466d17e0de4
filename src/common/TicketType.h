#pragma once

#include <cstdint>

// The draw tickets; indexes Goodsinfo::tiket and names the draw kind sent to the server.
enum class TicketType : std::int32_t {
    Event = 0,
    Normal = 1,
    Epic = 2,
    Equipment = 3,
};
