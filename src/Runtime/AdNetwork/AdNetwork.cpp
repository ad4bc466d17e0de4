/*
 * Keeps one shared network in a function-local static and makes the local one on first demand.
 * Callers share ownership, so Install and Reset do not destroy a network that somebody still
 * holds.
 */
#include "Runtime/AdNetwork/AdNetwork.h"

#include "Runtime/AdNetwork/LocalAdNetwork.h"

namespace KesUtil::AdNetwork {

namespace {

std::shared_ptr<IAdNetwork>& Installed() {
    static std::shared_ptr<IAdNetwork> network;
    return network;
}

} // namespace

std::shared_ptr<IAdNetwork> AdNetwork::Current() {
    // The settings are copied at this moment; later changes to them reach only a network made
    // after a Reset.
    if (!Installed()) Installed() = std::make_shared<LocalAdNetwork>(LocalAdNetworkSettings::Current());
    return Installed();
}

void AdNetwork::Install(std::shared_ptr<IAdNetwork> network) {
    Installed() = std::move(network);
}

void AdNetwork::Reset() {
    Installed() = nullptr;
}

} // namespace KesUtil::AdNetwork
