/*
 * Plays the part of an ad network with a timer and a placeholder scene. A unit moves from loading
 * to loaded when its delay ends, and from loaded to showing when Show opens the ad; closed then
 * reports how it ended. Initialize must come first, or each Load fails. Events and timers hold
 * only a weak reference, so they do nothing once the network is gone; this needs the network to be
 * owned by a shared_ptr.
 */
#include "Runtime/AdNetwork/LocalAdNetwork.h"

#include "Runtime/AdNetwork/PlaceholderAd.h"
#include "Runtime/AdNetwork/PlaceholderAdScene.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/MainThread.h"

namespace KesUtil::AdNetwork {

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings) : settings(std::move(settings)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::report(AdEventKind kind, AdFormat format, const std::string& adUnitId, std::string message) {
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    engine::MainThread::Post([self, event = AdEvent{kind, format, adUnitId, std::move(message)}] {
        // The handler is read when the step runs, not when the event was reported, so one set or
        // cleared in between already counts.
        if (auto network = self.lock(); network && network->handler) network->handler(event);
    });
}

void LocalAdNetwork::Initialize(std::function<void()> onReady) {
    initialized = true;
    if (onReady) engine::MainThread::Post(std::move(onReady));
}

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (!initialized) {
        report(AdEventKind::Failed, format, adUnitId, "the ad network is not initialized");
        return;
    }
    const Unit unit{format, adUnitId};
    // The key is format and id together. A repeated Load while the first is running starts no
    // second timer; the one event answers both.
    if (loaded.count(unit) || !loading.insert(unit).second) return;
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    // Unscaled, so the load still ends while the game's time scale is zero.
    Tween::KesTween::Delay(settings.loadSeconds).SetTimeType(Tween::TimeType::Unscaled).SubscribeComplete([self, unit] {
        auto network = self.lock();
        // Leaves loading before either outcome, so a unit that got no fill can be loaded again.
        if (!network || !network->loading.erase(unit)) return;
        if (!network->settings.fill) {
            network->report(AdEventKind::Failed, unit.first, unit.second, "no fill");
            return;
        }
        network->loaded.insert(unit);
        network->report(AdEventKind::Loaded, unit.first, unit.second);
    });
}

bool LocalAdNetwork::IsLoaded(AdFormat format, const std::string& adUnitId) const {
    return loaded.count({format, adUnitId}) != 0;
}

void LocalAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
    if (showing) {
        report(AdEventKind::Failed, format, adUnitId, "another ad is on screen");
        return;
    }
    // Checks and uses up the ad in one step: erase returns 0 when nothing was loaded. The ad is
    // therefore spent even if its scene then fails to open.
    if (!loaded.erase({format, adUnitId})) {
        report(AdEventKind::Failed, format, adUnitId, "no ad is loaded");
        return;
    }
    PlaceholderAd* ad = PlaceholderAdScene::Open(settings.sceneName);
    if (!ad) {
        report(AdEventKind::Failed, format, adUnitId, "the ad scene " + settings.sceneName + " could not be shown");
        return;
    }
    // Set before the ad begins, because closed reads the unit from here.
    showing = Unit{format, adUnitId};
    const bool rewarded = format == AdFormat::Rewarded;
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    ad->Begin(rewarded, rewarded ? settings.rewardedSeconds : settings.interstitialSeconds, [self](bool watched) {
        if (auto network = self.lock()) network->closed(watched);
    });
    report(AdEventKind::Shown, format, adUnitId);
}

void LocalAdNetwork::closed(bool watchedToEnd) {
    // Needs a show in progress. Clearing showing first means a new Show is accepted by the time
    // the closing event is handled.
    const Unit unit = *std::exchange(showing, std::nullopt);
    PlaceholderAdScene::Close(settings.sceneName);
    report(watchedToEnd ? AdEventKind::Finished : AdEventKind::Skipped, unit.first, unit.second);
}

} // namespace KesUtil::AdNetwork
