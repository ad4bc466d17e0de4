#include "network/NetWorkManager.h"

#include "engine/core/Debug.h"

#include <string>

namespace {

bool IsEndpoint(NetWorkURLType type) {
    const auto value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(NetWorkURLType::End);
}

} // namespace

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

void NetWorkManager::GetServerData() {
    if (transport == nullptr || serverDatas2.empty() || currentLoadNetwork != 0) return;
    NetWorkServeDatas packet = std::move(serverDatas2.front());
    serverDatas2.pop_front();
    netWorking[static_cast<std::size_t>(packet.netWorkURLType)] = true;
    currentLoadNetwork += 1;
    transport->Send(packet);
}

void NetWorkManager::FinishRequest(const NetWorkServeDatas& packet, bool success, int replyStatusCode) {
    lastStatusCode = replyStatusCode;
    if (currentLoadNetwork > 0) currentLoadNetwork -= 1;
    netWorking[static_cast<std::size_t>(packet.netWorkURLType)] = false;
    if (success && packet.finishCallBack) packet.finishCallBack();
    GetServerData();
}

void NetWorkManager::RequeueRetry(const NetWorkServeDatas& packet) {
    serverDatas2.push_back(packet);
    GetServerData();
}
