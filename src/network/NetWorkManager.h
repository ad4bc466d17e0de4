#pragma once

#include "common/Singleton.h"
#include "network/NetWorkBodyBuilder.h"
#include "network/NetWorkServeDatas.h"
#include "network/NetWorkSettings.h"
#include "network/NetWorkTransport.h"

#include <array>
#include <cstdint>
#include <deque>

// The game's single road to its server: one first-in first-out queue of request packets, sent one
// at a time. Senders only append; the per-frame pump hands the front packet to the transport when
// no request is in flight, and callers poll currentLoadCountIsZero before they go on.
class NetWorkManager : public Singleton<NetWorkManager> {
public:
    // Appends a copy of the packet to the back of the queue. Sends nothing.
    void GetNetWorkSeverData(const NetWorkServeDatas& serveDatas);

    // True when nothing waits in the queue and no request is in flight.
    bool currentLoadCountIsZero() const { return serverDatas2.empty() && currentLoadNetwork == 0; }
    // Packets waiting in the queue (the one in flight not counted).
    int currentProgressingNetworkCount() const { return static_cast<int>(serverDatas2.size()); }
    // "statusCode" of the last finished reply; -1 when that reply had none.
    int statusCode() const { return lastStatusCode; }
    // Whether a request of the endpoint is in flight.
    bool IsNetWorking(NetWorkURLType type) const;

    // The pump: without a request in flight, takes the front packet and hands it to the transport.
    // Without a transport the packets stay queued.
    void GetServerData();
    // The transport reports the end of the packet in flight, with the reply's status code. On
    // success the completion callback runs; then the next packet is pumped.
    void FinishRequest(const NetWorkServeDatas& packet, bool success, int replyStatusCode);
    // Puts a packet that waited for its retry back at the end of the queue and pumps.
    void RequeueRetry(const NetWorkServeDatas& packet);

    // The run's server settings; read when the manager is made, so set them before its first use.
    static NetWorkSettings& Settings() {
        static NetWorkSettings settings;
        return settings;
    }

    // The body of an endpoint's request from its positional values (see NetWorkBodyBuilder).
    static ServerJson GetRequestData(NetWorkURLType type, std::span<const RequestValue> values) {
        return NetWorkBodyBuilder::Build(type, values);
    }

    // The transport is owned elsewhere and must outlive its binding; nullptr unbinds it.
    void SetTransport(NetWorkTransport* value) { transport = value; }
    // Empties the queue (quit).
    void Release() { serverDatas2.clear(); }

private:
    NetWorkTransport* transport = nullptr;
    std::array<bool, static_cast<std::size_t>(NetWorkURLType::End)> netWorking{};
    int currentLoadNetwork = 0;
    int lastStatusCode = -1;
    std::deque<NetWorkServeDatas> serverDatas2;
};
