/*
 * Turns requests by placement into network calls by ad unit id, and the network's events back into
 * one result per show. SetAdUnit fills the table that load, isReady and show look units up in, so
 * it must run before a placement is used. A show parks its callback in pending under the ad's
 * format; onEvent takes it out when that unit's show ends, starts the next load and passes the
 * result on.
 */
#include "Runtime/AdNetwork/AdNetworkPlatform.h"

#include "Runtime/AdNetwork/AdNetwork.h"
#include "engine/core/Debug.h"

namespace KesUtil::AdNetwork {

using Ads::AdsResult;

std::shared_ptr<IAdNetwork> AdNetworkPlatform::DefaultNetwork() {
    return AdNetwork::Current();
}

AdNetworkPlatform::AdNetworkPlatform(std::shared_ptr<IAdNetwork> adNetwork) : network(std::move(adNetwork)) {
    network->SetEventHandler([this](const AdEvent& event) { onEvent(event); });
}

AdNetworkPlatform::~AdNetworkPlatform() {
    // The handler captures this, and the network is shared and can outlive the platform, so it
    // must not keep the handler.
    network->SetEventHandler(nullptr);
}

void AdNetworkPlatform::SetAdUnit(AdFormat format, const Ads::AdsPlacement& placement, std::string adUnitId) {
    // A second call for the same format and placement replaces the unit.
    adUnits[format].insert_or_assign(placement, std::move(adUnitId));
}

// Returns null when no unit is configured. The pointer leads into adUnits, so callers copy the
// string if they keep it beyond the call.
const std::string* AdNetworkPlatform::adUnit(AdFormat format, const Ads::AdsPlacement& placement) const {
    auto units = adUnits.find(format);
    if (units == adUnits.end()) return nullptr;
    auto unit = units->second.find(placement);
    return unit == units->second.end() ? nullptr : &unit->second;
}

void AdNetworkPlatform::load(AdFormat format, const Ads::AdsPlacement& placement) {
    const std::string* unit = adUnit(format, placement);
    if (!unit) return;
    // A unit on screen is loaded again when its show ends, so that every Failed of it while it
    // shows is the show's.
    auto show = pending.find(format);
    if (show != pending.end() && show->second.adUnitId == *unit) return;
    network->Load(format, *unit);
}

bool AdNetworkPlatform::isReady(AdFormat format, const Ads::AdsPlacement& placement) const {
    const std::string* unit = adUnit(format, placement);
    return unit && network->IsLoaded(format, *unit);
}

void AdNetworkPlatform::show(AdFormat format, const Ads::AdsPlacement& placement, Ads::AdsCallback callback) {
    const std::string* unit = adUnit(format, placement);
    // Only a pending show of the same format blocks; an interstitial on screen does not stop a
    // rewarded request here. The refusal calls back before show returns, unlike the results that
    // come through onEvent.
    if (!unit || pending.count(format)) {
        engine::Debug::LogWarning(std::string("[AdsManager] no ") + AdFormatName(format) + " ad unit can show " +
                                  placement.ToString() + (unit ? ": another ad of this kind is on screen" : ""));
        callback(AdsResult::Failed);
        return;
    }
    // Stored before the network is called, so that the events of this show find their entry.
    pending[format] = {*unit, std::move(callback)};
    network->Show(format, *unit);
}

void AdNetworkPlatform::onEvent(const AdEvent& event) {
    auto show = pending.find(event.format);
    // The format alone is not enough: another unit of the same format may report a load while this
    // one is on screen.
    const bool ofShow = show != pending.end() && show->second.adUnitId == event.adUnitId;
    if (event.kind == AdEventKind::Failed && !ofShow) {
        engine::Debug::LogWarning(std::string("[AdsManager] ") + AdFormatName(event.format) + " ad unit " +
                                  event.adUnitId + " failed to load: " + event.message);
        return;
    }
    if (!ofShow || event.kind == AdEventKind::Loaded || event.kind == AdEventKind::Shown) return;

    // Indexed by AdEventKind, so the order must match that enum: Skipped is 3 and picks the fourth
    // entry. The first two entries only hold places, since Loaded and Shown have returned above.
    static constexpr AdsResult results[] = {AdsResult::Failed, AdsResult::Failed, AdsResult::Finished,
                                            AdsResult::Skipped, AdsResult::Failed};
    const AdsResult result = results[static_cast<int>(event.kind)];
    if (result == AdsResult::Failed)
        engine::Debug::LogWarning(std::string("[AdsManager] ") + AdFormatName(event.format) + " ad unit " +
                                  event.adUnitId + " failed to show: " + event.message);
    // The callback is moved out and the entry erased before it runs, so the caller can start
    // another show of this format from inside it without being refused.
    Ads::AdsCallback callback = std::move(show->second.callback);
    pending.erase(show);
    // The next ad of the unit is on its way before the caller hears of this one.
    network->Load(event.format, event.adUnitId);
    callback(result);
}

} // namespace KesUtil::AdNetwork
