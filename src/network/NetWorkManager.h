#pragma once

#include "common/Singleton.h"
#include "engine/core/Routine.h"
#include "network/NetWorkAnalytics.h"
#include "network/NetWorkBodyBuilder.h"
#include "network/NetWorkOverlay.h"
#include "network/NetWorkServeDatas.h"
#include "network/NetWorkSettings.h"
#include "network/NetWorkTransport.h"
#include "network/SeverStatus.h"

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>

namespace engine {
struct HttpResponse;
}

// The game's single road to its server: one first-in first-out queue of request packets, sent one
// at a time over HTTP with JSON bodies. Senders only append; the network overlay pumps the queue
// every frame, and callers poll currentLoadCountIsZero before they go on. A reply's "body" is
// written into the player state by JsonToData before the packet's completion callback runs.
//
// A request that ends in a transport error, an abort, a whole-request time-out, the status 400 or
// 404, or a reply that cannot be applied is sent again after 0.5, 1 and 2 s of real time (plus up to
// 0.25 s), at most three times; every other outcome fails at once. A failed request shows the
// overlay's network notice and never runs its callback. A packet waiting for its retry stays at the
// head of the queue and counts as pending, so no later packet overtakes it: the bodies carry
// totals, and an older total sent after a newer one would overwrite it on the server.
//
// Main thread only.
class NetWorkManager : public Singleton<NetWorkManager> {
public:
    // Retries after the first send.
    static constexpr int NET_MAX_RETRY = 3;
    // Back-off before retry n: min(base x 2^(n - 1), max) plus up to the jitter, in seconds.
    static constexpr float NET_RETRY_BASE = 0.5f;
    static constexpr float NET_RETRY_MAX = 4.0f;
    static constexpr float NET_RETRY_JITTER = 0.25f;

    // Reply fields written by the reply conversion.
    std::string serverCurrentTime;
    // A SeverStatus value. Online until a status reply says otherwise: when the status request
    // fails, the login goes on to its account request.
    int severStatus = static_cast<int>(SeverStatus::Online);
    std::string gamePlatform;
    std::string gameVersion;

    NetWorkManager();

    // The run's server settings; read when the manager is made, so set them before its first use.
    static NetWorkSettings& Settings() {
        static NetWorkSettings settings;
        return settings;
    }

    // Appends a copy of the packet to the back of the queue. Sends nothing.
    void GetNetWorkSeverData(const NetWorkServeDatas& serveDatas);

    // True when nothing waits in the queue (a packet backing off for its retry included) and no
    // request is in flight.
    bool currentLoadCountIsZero() const { return serverDatas2.empty() && currentLoadNetwork == 0; }
    // Packets waiting in the queue, a packet backing off for its retry included (the one in flight
    // not counted).
    int currentProgressingNetworkCount() const { return static_cast<int>(serverDatas2.size()); }
    // "statusCode" of the last finished reply; -1 when that reply had none. Transport failures leave
    // it unchanged.
    int statusCode() const { return lastStatusCode; }
    // "statusCode" of the reply to the latest request of the endpoint: -1 from the moment that
    // request is sent until its reply is read, and for good when it ends without one. A caller that
    // waits for its own request reads its reply here, whatever was answered after it.
    int StatusCodeOf(NetWorkURLType type) const { return replyStatusCodes[static_cast<std::size_t>(type)]; }
    // Whether a request of the endpoint is in flight.
    bool IsNetWorking(NetWorkURLType type) const;
    // Whether the packet at the head of the queue is waiting for its retry.
    bool IsBackingOff() const { return backOff.active; }
    // The absolute URL of an endpoint: the base URL followed by its path.
    const std::string& NetUrl(NetWorkURLType type) const;

    // The pump: without a request in flight and with no retry pending at the head, takes the front
    // packet and sends it. A packet whose body cannot be built is dropped (logged, Fail event) and
    // the next one is taken.
    void GetServerData();

    // The body of an endpoint's request from its positional values (see NetWorkBodyBuilder).
    static ServerJson GetRequestData(NetWorkURLType type, std::span<const RequestValue> values) {
        return NetWorkBodyBuilder::Build(type, values);
    }

    // A stand-in transport reports the end of the packet in flight: on success the completion
    // callback runs, on failure the overlay's notice shows; then the next packet is pumped.
    void FinishRequest(const NetWorkServeDatas& packet, bool success, int replyStatusCode);

    // Bindings, owned elsewhere; each must outlive its binding, nullptr unbinds it. With a transport
    // bound, packets go to it instead of the HTTP client.
    void SetTransport(NetWorkTransport* value) { transport = value; }
    void SetOverlay(NetWorkOverlay* value) { overlay = value; }
    void SetAnalytics(NetWorkAnalytics* value) { analytics = value; }

    // Quit: shuts the HTTP client down (no reply handler runs any more) and empties the queue; a
    // retry that was pending is dropped.
    void Release();

    // Forwarders to the overlay.
    void StartNetworkLoading();
    void EndNetworkLoading();
    void SetNetworkErrorMsg();
    void SetNetworkFailMsg();
    void SetNetworkServerMaintenanceMsg();

private:
    static constexpr std::size_t EndpointCount = static_cast<std::size_t>(NetWorkURLType::End);

    // How a finished exchange goes on.
    enum class Next { Success, Retry, Fail };

    // Sends one packet; false when its body could not be built (the packet is then dropped).
    bool SetNetWorkServer(const NetWorkServeDatas& packet);
    void SendHttp(const NetWorkServeDatas& packet, const ServerJson& serverJson);
    void OnReply(const NetWorkServeDatas& packet, const std::string& body, const engine::HttpResponse& response);
    // Reads the status of a finished reply and applies a success; returns how the exchange goes on.
    Next ReadReply(const NetWorkServeDatas& packet, const engine::HttpResponse& response);
    void RunCallback(const NetWorkServeDatas& packet);
    void Retry(const NetWorkServeDatas& packet, std::string_view endState);
    void Fail(const NetWorkServeDatas& packet);
    void SendEvent(const char* kind, NetWorkURLType type, int attempt);
    // Lowers the in-flight count, clears the endpoint's flag, updates the loading elements and pumps.
    void EndRequest(const NetWorkServeDatas& packet);
    engine::Routine RetryLater(std::uint64_t backOffId, float delay);
    // The status of a finished reply, as the last one and as its endpoint's.
    void SetStatusCode(NetWorkURLType type, int replyStatusCode);
    static std::array<int, EndpointCount> NoReplies() {
        std::array<int, EndpointCount> none;
        none.fill(-1);
        return none;
    }

    NetWorkTransport* transport = nullptr;
    NetWorkOverlay* overlay = nullptr;
    NetWorkAnalytics* analytics = nullptr;
    std::array<bool, EndpointCount> netWorking{};
    int currentLoadNetwork = 0;
    int lastStatusCode = -1;
    std::array<int, EndpointCount> replyStatusCodes = NoReplies();
    std::deque<NetWorkServeDatas> serverDatas2;
    std::array<std::string, EndpointCount> netUrls;

    // The back-off of the packet at the head of the queue.
    struct BackOff {
        bool active = false;
        std::uint64_t id = 0;
        engine::RoutineHandle routine;
    } backOff;
};
