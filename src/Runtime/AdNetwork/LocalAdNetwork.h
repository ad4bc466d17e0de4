#pragma once

#include "Runtime/AdNetwork/IAdNetwork.h"
#include "Runtime/AdNetwork/LocalAdNetworkSettings.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace KesUtil::AdNetwork {

// The ad network of this install: it serves placeholder ads. A load reports Loaded (or Failed
// with "no fill") after the settings' load time; a show loads the ad scene over the app's scenes,
// a full-screen placeholder with a countdown and a close button, and reports Shown, then Finished
// or Skipped when the user closes it. An interstitial can be closed once its countdown is over; a
// rewarded ad can be closed at any time and counts as watched (Finished) only after its countdown.
// Showing an ad that is not loaded, or while another is on screen, reports Failed.
class LocalAdNetwork : public IAdNetwork, public std::enable_shared_from_this<LocalAdNetwork> {
public:
    explicit LocalAdNetwork(LocalAdNetworkSettings settings);
    ~LocalAdNetwork() override;

    void Initialize(std::function<void()> onReady) override;
    void SetEventHandler(std::function<void(const AdEvent&)> handler) override { this->handler = std::move(handler); }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsLoaded(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void SetUserConsent(bool consent) override { userConsent = consent; }
    std::string PrivacyPolicyUrl() const override { return settings.privacyPolicyUrl; }

    bool UserConsent() const { return userConsent; }
    bool IsShowing() const { return showing.has_value(); }

private:
    using Unit = std::pair<AdFormat, std::string>;

    // Reported in the next main-thread step, as a network reports from its own threads.
    void report(AdEventKind kind, AdFormat format, const std::string& adUnitId, std::string message = "");
    void closed(bool watchedToEnd);

    LocalAdNetworkSettings settings;
    std::function<void(const AdEvent&)> handler;
    bool initialized = false;
    bool userConsent = false;
    std::set<Unit> loading;
    std::set<Unit> loaded;
    std::optional<Unit> showing;
};

} // namespace KesUtil::AdNetwork
