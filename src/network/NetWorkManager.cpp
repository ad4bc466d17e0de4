/*
 * Takes request packets from a queue, sends them one at a time and carries each to success, a
 * retry or failure. GetServerData pops the front packet; SetNetWorkServer builds its body and
 * hands it to the bound transport or the HTTP client. The end comes back later through
 * FinishRequest or OnReply, and both close with EndRequest, which frees the slot and pumps again.
 * Two pieces of state gate the pump: currentLoadNetwork while a request is out, and backOff while
 * the head packet waits for its retry.
 */
#include "network/NetWorkManager.h"

#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/formats/Json.h"
#include "engine/net/HttpClient.h"
#include "network/JsonToData.h"
#include "network/NetWorkEndpoints.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace {

// Keeps packets outside the table out of the queue, so the send and reply paths can index the
// per-endpoint arrays by type without a test of their own.
bool IsEndpoint(NetWorkURLType type) {
    return FindNetWorkEndpoint(type) != nullptr;
}

std::string Name(NetWorkURLType type) {
    return std::string(NetWorkURLTypeName(type));
}

// The bodies of the logins carry a login token, which is never logged.
bool BodyHoldsToken(NetWorkURLType type) {
    return type == NetWorkURLType::POST_TokenLogin || type == NetWorkURLType::POST_FederationLogin ||
           type == NetWorkURLType::POST_ChangeLoginType;
}

// The "statusCode" of a reply text: -1 when the text is not a JSON object holding one. A
// "statusCode" that is not a 32-bit integer throws, as a reply that cannot be read.
int ReadStatusCode(const engine::Json& reply) {
    return reply.IsObject() && reply.Has("statusCode") ? reply.GetInt("statusCode") : -1;
}

} // namespace

NetWorkManager::NetWorkManager() {
    // The URLs are fixed here, so a later change to Settings() does not reach them. NetUrl reads
    // entry i with the enum value as index, so the endpoint table must keep the order of
    // NetWorkURLType.
    for (std::size_t i = 0; i < EndpointCount; ++i)
        netUrls[i] = Settings().baseUrl + std::string(NetWorkEndpoints[i].path);
}

void NetWorkManager::GetNetWorkSeverData(const NetWorkServeDatas& serveDatas) {
    if (!IsEndpoint(serveDatas.netWorkURLType)) {
        engine::Debug::LogError("NetWorkManager: a request for endpoint " +
                                std::to_string(static_cast<int>(serveDatas.netWorkURLType)) +
                                " is outside the endpoint table and was dropped");
        return;
    }
    serverDatas2.push_back(serveDatas);
}

bool NetWorkManager::IsNetWorking(NetWorkURLType type) const {
    return IsEndpoint(type) && netWorking[static_cast<std::size_t>(type)];
}

const std::string& NetWorkManager::NetUrl(NetWorkURLType type) const {
    static const std::string none;
    return IsEndpoint(type) ? netUrls[static_cast<std::size_t>(type)] : none;
}

// ---- Sending ----

void NetWorkManager::GetServerData() {
    while (!serverDatas2.empty() && currentLoadNetwork == 0) {
        if (backOff.active) {
            // EndRequest pumps right after Retry has queued a packet; this return keeps that pump
            // from sending it before its delay is over.
            if (backOff.routine.IsRunning()) return;
            // The overlay that held the wait is gone: the retry goes now rather than never.
            engine::Debug::LogWarning("NetWorkManager: the back-off of " + Name(serverDatas2.front().netWorkURLType) +
                                      " ended with its overlay; retrying now");
            backOff.active = false;
        }
        const NetWorkServeDatas packet = std::move(serverDatas2.front());
        serverDatas2.pop_front();
        if (SetNetWorkServer(packet)) return;
    }
}

bool NetWorkManager::SetNetWorkServer(const NetWorkServeDatas& packet) {
    ServerJson serverJson;
    try {
        serverJson = GetRequestData(packet.netWorkURLType, packet.requestValue);
    } catch (const std::exception& e) {
        // A sender's programming error: nothing was raised for the packet yet, so it only needs to be
        // reported and dropped.
        engine::Debug::LogError("NetWorkManager: " + std::string(e.what()) + "; the request was dropped");
        Fail(packet);
        return false;
    }
    const auto index = static_cast<std::size_t>(packet.netWorkURLType);
    // The flag and the count go up before the send, so a pump entered from within it finds the
    // gate closed. The -1 keeps an earlier reply's status from being taken for this request's.
    netWorking[index] = true;
    replyStatusCodes[index] = -1;
    currentLoadNetwork += 1;
    if (transport != nullptr) {
        transport->Send(packet);
    } else {
        SendHttp(packet, serverJson);
    }
    // Relies on the answer coming after Send has returned; otherwise EndNetworkLoading would run
    // before this call.
    StartNetworkLoading();
    return true;
}

void NetWorkManager::SendHttp(const NetWorkServeDatas& packet, const ServerJson& serverJson) {
    engine::HttpRequest request;
    request.method = packet.hTTPMethodsType == HTTPMethods::GET ? "GET" : "POST";
    request.url = netUrls[static_cast<std::size_t>(packet.netWorkURLType)];
    request.headers.emplace_back("Content-Type", "application/json");
    // The token as stored, with no scheme word in front: the server's own convention.
    if (serverJson.need_Authorization) request.headers.emplace_back("authorization", UserData::Instance().token);
    if (!serverJson.json.empty()) request.body = serverJson.json;
    request.connectTimeoutMs = Settings().connectTimeoutMs;
    request.timeoutMs = Settings().timeoutMs;
    request.stallTimeoutMs = Settings().stallTimeoutMs;
    request.maxBytes = Settings().maxReplyBytes;
    // The handler runs after GetServerData's local packet is gone, so it holds a copy. It also
    // holds this, so the manager must outlive the exchange. The body is kept for OnReply's log
    // line.
    engine::HttpClient::Main().Send(
        std::move(request),
        [this, packet, body = BodyHoldsToken(packet.netWorkURLType) ? std::string() : serverJson.json](
            engine::HttpResponse& response) { OnReply(packet, body, response); });
}

// ---- Replies ----

void NetWorkManager::OnReply(const NetWorkServeDatas& packet, const std::string& body,
                             const engine::HttpResponse& response) {
    const std::string endState = engine::HttpOutcomeName(response.outcome);
    engine::Debug::Log("HTTPRequestStates : " + endState + " " + Name(packet.netWorkURLType) + " " + body);
    // What ended a request without a reply (a time-out, a stall, a reply past the size cap).
    if (!response.finished() && !response.error.empty())
        engine::Debug::LogWarning("NetWorkManager: the " + Name(packet.netWorkURLType) + " request ended (" + endState +
                                  "): " + response.error);
    Next next = Next::Fail;
    switch (response.outcome) {
    case engine::HttpOutcome::TransportError:
    case engine::HttpOutcome::Aborted:
    case engine::HttpOutcome::RequestTimeout:
        next = Next::Retry;
        break;
    case engine::HttpOutcome::Finished:
        next = ReadReply(packet, response);
        break;
    case engine::HttpOutcome::ConnectTimeout:
        next = Next::Fail;
        break;
    }
    if (next == Next::Success) RunCallback(packet);
    if (next == Next::Retry) Retry(packet, endState);
    if (next == Next::Fail) Fail(packet);
    // Has to come last. Retry puts the packet back at the head while the count is still 1, so
    // currentLoadCountIsZero stays false throughout, and the pump in here meets the back-off
    // instead of sending a later packet first.
    EndRequest(packet);
}

NetWorkManager::Next NetWorkManager::ReadReply(const NetWorkServeDatas& packet, const engine::HttpResponse& response) {
    const std::string name = Name(packet.netWorkURLType);
    try {
        const engine::Result<engine::Json> reply = engine::Json::Parse(response.body);
        // Text that does not parse gives -1 and so fails at once, while an unreadable "statusCode"
        // throws before anything is stored and leads to a retry. The HTTP status itself is not
        // looked at.
        SetStatusCode(packet.netWorkURLType, reply ? ReadStatusCode(reply.Value()) : -1);
        engine::Debug::Log("Server statusCode : " + std::to_string(lastStatusCode) + " " + name);
        // These codes can only come from a parsed object, so reply.Value() holds one below. If the
        // conversion throws, the stored status stays until the resend sets the endpoint's entry
        // back to -1.
        if (lastStatusCode == 200 || lastStatusCode == 201) {
            const std::optional<engine::Json> replyBody = reply.Value().Get("body");
            JsonToData::Instance().SetNetWorkJsonToData(packet.netWorkURLType, replyBody.value_or(engine::Json()),
                                                        packet.requestValue);
            return Next::Success;
        }
        return lastStatusCode == 400 || lastStatusCode == 404 ? Next::Retry : Next::Fail;
    } catch (const std::exception& e) {
        // The server may have accepted the request; it is sent again all the same, as the reply could
        // not be applied.
        engine::Debug::LogError("NetWorkManager: the " + name + " reply could not be applied: " + e.what());
        return Next::Retry;
    }
}

void NetWorkManager::RunCallback(const NetWorkServeDatas& packet) {
    if (!packet.finishCallBack) return;
    // Nothing thrown by the callback may leave here: EndRequest would be skipped, the count would
    // stay at 1 and the queue would stop.
    try {
        packet.finishCallBack();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, "the completion of " + Name(packet.netWorkURLType));
    } catch (...) {
        engine::Debug::LogException("unknown exception", "the completion of " + Name(packet.netWorkURLType));
    }
}

void NetWorkManager::Retry(const NetWorkServeDatas& packet, std::string_view endState) {
    // The first send has attempt 0, so ends at 0, 1 and 2 queue another try, and the end at 3 is
    // final.
    if (packet.attempt >= NET_MAX_RETRY) {
        Fail(packet);
        return;
    }
    NetWorkServeDatas retry = packet;
    retry.attempt += 1;
    SendEvent("Retry", retry.netWorkURLType, retry.attempt);
    // Retry 3 waits 0.5 x 2^2 = 2 s plus the jitter, so with three retries the 4 s cap is not
    // reached. The jitter is added after the cap and may exceed it.
    const float delay = std::min(NET_RETRY_BASE * std::exp2(static_cast<float>(retry.attempt - 1)), NET_RETRY_MAX) +
                        engine::Random::Range(0.0f, NET_RETRY_JITTER);
    engine::Debug::Log("Retry_" + std::string(endState) + "_" + std::to_string(retry.attempt) + "_" +
                       Name(retry.netWorkURLType));
    if (overlay == nullptr) {
        engine::Debug::LogError("NetWorkManager: no network overlay to wait on; the " + Name(retry.netWorkURLType) +
                                " retry was dropped");
        return;
    }
    serverDatas2.push_front(std::move(retry));
    backOff.active = true;
    // A new number for each wait, so that a routine left from an earlier one cannot end this one.
    backOff.id += 1;
    backOff.routine = overlay->StartNetWorkRoutine(RetryLater(backOff.id, delay));
}

engine::Routine NetWorkManager::RetryLater(std::uint64_t backOffId, float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    // The flag must be down before the pump, which could otherwise stop at its IsRunning test, as
    // this routine has not ended yet. With an outdated id the flag stays up and the pump decides
    // for itself.
    if (backOff.active && backOff.id == backOffId) backOff.active = false;
    GetServerData();
}

void NetWorkManager::Fail(const NetWorkServeDatas& packet) {
    SetNetworkFailMsg();
    SendEvent("Fail", packet.netWorkURLType, packet.attempt);
}

void NetWorkManager::SendEvent(const char* kind, NetWorkURLType type, int attempt) {
    if (analytics == nullptr) return;
    // The status is that of the last reply read, whatever its endpoint: after a time-out it still
    // belongs to an earlier reply.
    analytics->Event("Server_" + Name(type) + "_" + kind, {analytics->SessionTime(), lastStatusCode, attempt}, 1);
}

void NetWorkManager::EndRequest(const NetWorkServeDatas& packet) {
    // An end reported after Release finds the count at 0 already. Below zero, the pump's test for
    // 0 would fail and nothing more would be sent.
    if (currentLoadNetwork > 0) currentLoadNetwork -= 1;
    netWorking[static_cast<std::size_t>(packet.netWorkURLType)] = false;
    EndNetworkLoading();
    GetServerData();
}

void NetWorkManager::SetStatusCode(NetWorkURLType type, int replyStatusCode) {
    lastStatusCode = replyStatusCode;
    replyStatusCodes[static_cast<std::size_t>(type)] = replyStatusCode;
}

// Unlike OnReply, this path neither retries nor passes a body to JsonToData: a failure is final
// whatever its status code.
void NetWorkManager::FinishRequest(const NetWorkServeDatas& packet, bool success, int replyStatusCode) {
    SetStatusCode(packet.netWorkURLType, replyStatusCode);
    if (success) {
        RunCallback(packet);
    } else {
        Fail(packet);
    }
    EndRequest(packet);
}

void NetWorkManager::Release() {
    if (engine::Engine::CurrentOrNull() != nullptr) engine::HttpClient::Main().Shutdown();
    serverDatas2.clear();
    // A retry routine that still wakes after this finds the flag down and, unless something was
    // queued since, an empty queue, so it sends nothing.
    backOff.active = false;
    currentLoadNetwork = 0;
    netWorking.fill(false);
}

// ---- Overlay ----

void NetWorkManager::StartNetworkLoading() {
    if (overlay != nullptr) overlay->StartNetWorkLoding();
}

void NetWorkManager::EndNetworkLoading() {
    if (overlay != nullptr) overlay->EndNetWorkLoding();
}

void NetWorkManager::SetNetworkErrorMsg() {
    if (overlay != nullptr) overlay->NetWorkErrorMessage();
}

void NetWorkManager::SetNetworkFailMsg() {
    if (overlay != nullptr) overlay->NetWorkErrorMessage();
}

void NetWorkManager::SetNetworkServerMaintenanceMsg() {
    if (overlay != nullptr) overlay->NetWorkServerMaintenanceMessage();
}
