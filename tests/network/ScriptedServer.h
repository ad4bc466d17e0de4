#pragma once

#include "network/NetWorkManager.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace network::test {

// A stand-in for the game server behind the request queue, answering one request at a time after
// the time its script gives. A scripted reply writes what the server's reply would write into the
// player state; a failing one ends the request as a final failure. Endpoints without a script
// succeed and change nothing. The test's frame step calls Tick.
class ScriptedServer : public NetWorkTransport {
public:
    struct Reply {
        std::function<void(const NetWorkServeDatas&)> apply;
        bool fail = false;
        // Seconds of unscaled frame time before the answer.
        float seconds = 0.0f;
        int statusCode = 200;
    };

    ScriptedServer() {
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Instance().Clear();
        NetWorkManager::Instance().SetTransport(this);
    }
    ~ScriptedServer() override { NetWorkManager::Instance().SetTransport(nullptr); }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    void Send(const NetWorkServeDatas& packet) override {
        requests.push_back(packet);
        inFlight = packet;
        waited = 0.0f;
    }

    // One frame of `seconds` passes for the request in flight; answers it when its time is up.
    void Tick(float seconds) {
        if (!inFlight) return;
        const auto found = replies.find(inFlight->netWorkURLType);
        const Reply reply = found == replies.end() ? Reply{} : found->second;
        waited += seconds;
        if (waited + 1e-4f < reply.seconds) return;
        const NetWorkServeDatas packet = *inFlight;
        inFlight.reset();
        if (!reply.fail && reply.apply) reply.apply(packet);
        NetWorkManager::Instance().FinishRequest(packet, !reply.fail, reply.statusCode);
    }

    // The endpoints sent so far, in order.
    std::vector<NetWorkURLType> Endpoints() const {
        std::vector<NetWorkURLType> types;
        for (const NetWorkServeDatas& packet : requests)
            types.push_back(packet.netWorkURLType);
        return types;
    }
    int Count(NetWorkURLType type) const {
        int count = 0;
        for (const NetWorkServeDatas& packet : requests)
            count += packet.netWorkURLType == type ? 1 : 0;
        return count;
    }

    std::map<NetWorkURLType, Reply> replies;
    std::vector<NetWorkServeDatas> requests;

private:
    std::optional<NetWorkServeDatas> inFlight;
    float waited = 0.0f;
};

} // namespace network::test
