#pragma once

#include "network/NetWorkManager.h"
#include "network/NetWorkTransport.h"

#include <optional>

// The game server of a benchmark: answers every request successfully as soon as it is sent, and
// keeps no record of them, so that a long run neither grows nor allocates for the answers.
class AnsweringTransport : public NetWorkTransport {
public:
    AnsweringTransport() {
        NetWorkManager::Instance().Clear();
        NetWorkManager::Instance().SetTransport(this);
    }
    ~AnsweringTransport() override { NetWorkManager::Instance().SetTransport(nullptr); }
    AnsweringTransport(const AnsweringTransport&) = delete;
    AnsweringTransport& operator=(const AnsweringTransport&) = delete;

    void Send(const NetWorkServeDatas& packet) override { pending = packet; }
    // The pump of the network overlay, with each reply at once.
    void Pump() {
        NetWorkManager::Instance().GetServerData();
        while (pending) {
            const NetWorkServeDatas packet = *pending;
            pending.reset();
            NetWorkManager::Instance().FinishRequest(packet, true, 200);
        }
    }

private:
    std::optional<NetWorkServeDatas> pending;
};
