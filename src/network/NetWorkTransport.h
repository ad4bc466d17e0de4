#pragma once

#include "network/NetWorkServeDatas.h"

// What sends a request taken from the front of the queue. The transport answers every Send, later,
// with exactly one NetWorkManager::FinishRequest for that packet (or hands a retry back through
// NetWorkManager::RequeueRetry first).
class NetWorkTransport {
public:
    virtual ~NetWorkTransport() = default;
    virtual void Send(const NetWorkServeDatas& packet) = 0;
};
