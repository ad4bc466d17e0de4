#pragma once

#include "network/NetWorkServeDatas.h"
#include "network/NetWorkURLType.h"
#include "network/ServerJson.h"

#include <span>

// Makes the JSON body of a request from its packet's positional values, by the endpoint table: each
// key takes the value at its position as the key's kind, keys in table order. Keeps no state.
class NetWorkBodyBuilder {
public:
    // Throws NetWorkBodyError for a value of another kind, a missing position or an endpoint outside
    // the table.
    static ServerJson Build(NetWorkURLType type, std::span<const RequestValue> values);
};
