#pragma once

#include "network/NetWorkServeDatas.h"

// A stand-in for the game server and its HTTP transport, for tests of the subsystems that send
// requests. When one is bound the queue hands it each packet it sends, with the body already built,
// instead of making an HTTP request; the stand-in answers every Send later (never inside Send) with
// exactly one NetWorkManager::FinishRequest for that packet.
class NetWorkTransport {
public:
    virtual ~NetWorkTransport() = default;
    virtual void Send(const NetWorkServeDatas& packet) = 0;
};
