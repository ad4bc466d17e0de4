#pragma once

#include "network/NetWorkManager.h"

#include <functional>
#include <map>
#include <vector>

// A stand-in for the game server behind the request queue: it records every packet the queue sends
// and answers only on command. A scripted reply per endpoint writes what the server's reply would
// write into the state before the packet's completion runs.
class RecordingNetWork : public NetWorkTransport {
public:
    RecordingNetWork() {
        NetWorkManager::Instance().Clear();
        NetWorkManager::Instance().SetTransport(this);
    }
    ~RecordingNetWork() override { NetWorkManager::Instance().SetTransport(nullptr); }
    RecordingNetWork(const RecordingNetWork&) = delete;
    RecordingNetWork& operator=(const RecordingNetWork&) = delete;

    void Send(const NetWorkServeDatas& packet) override {
        sent.push_back(packet);
        inFlight = true;
    }

    // Answers every queued request in order, until the queue is idle: successfully, or as a failure
    // for good when `fails` says so for the packet.
    void ReplyAll() {
        NetWorkManager& manager = NetWorkManager::Instance();
        manager.GetServerData();
        while (inFlight) {
            inFlight = false;
            const NetWorkServeDatas packet = sent.back();
            if (fails && fails(packet)) {
                manager.FinishRequest(packet, false, 500);
                continue;
            }
            if (const auto reply = replies.find(packet.netWorkURLType); reply != replies.end()) reply->second();
            manager.FinishRequest(packet, true, 200);
        }
    }

    // The endpoints sent so far, in order.
    std::vector<NetWorkURLType> Endpoints() const {
        std::vector<NetWorkURLType> types;
        for (const auto& packet : sent)
            types.push_back(packet.netWorkURLType);
        return types;
    }

    std::vector<NetWorkServeDatas> sent;
    std::map<NetWorkURLType, std::function<void()>> replies;
    // Which packets fail for good instead of being answered; none when unset.
    std::function<bool(const NetWorkServeDatas&)> fails;

private:
    bool inFlight = false;
};
