#pragma once

#include "common/CallBack.h"
#include "network/HTTPMethods.h"
#include "network/NetWorkURLType.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One positional request value: a 32-bit integer, a boolean or a text; the package-state request
// carries a bool array and the merge requests an int array.
using RequestValue = std::variant<std::int32_t, bool, std::string, std::vector<bool>, std::vector<std::int32_t>>;

// One request packet, copied whenever it is queued, dequeued or queued again. The request builder
// maps each position of requestValue to the endpoint's JSON key.
struct NetWorkServeDatas {
    NetWorkURLType netWorkURLType = NetWorkURLType::Get_SeverCurrentTime;
    HTTPMethods hTTPMethodsType = HTTPMethods::GET;
    // Runs on the main thread after a successful reply has been applied; never after a failure.
    CallBack::CallBackVoid finishCallBack;
    std::vector<RequestValue> requestValue;
    // Retries made so far.
    std::int32_t attempt = 0;

    NetWorkServeDatas() = default;
    NetWorkServeDatas(NetWorkURLType type, HTTPMethods method, CallBack::CallBackVoid callback,
                      std::vector<RequestValue> values)
        : netWorkURLType(type), hTTPMethodsType(method), finishCallBack(std::move(callback)),
          requestValue(std::move(values)) {}
};
