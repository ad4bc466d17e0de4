#pragma once

#include "Runtime/AdNetwork/IAdNetwork.h"
#include "Runtime/Ads/IAdsPlatform.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace KesUtil::AdNetwork {

// The ad mediator's platform over the ad network: each placement is served by the network's ad
// unit the app configured for it and that kind of ad. A show ends with the network's Finished,
// Skipped or Failed for that unit, and the unit is loaded again for the next show. The network
// serves no banners. The platform holds the network's one event handler while it lives.
class AdNetworkPlatform : public Ads::IAdsPlatform {
public:
    explicit AdNetworkPlatform(std::shared_ptr<IAdNetwork> network = AdNetworkPlatform::DefaultNetwork());
    ~AdNetworkPlatform() override;
    AdNetworkPlatform(const AdNetworkPlatform&) = delete;
    AdNetworkPlatform& operator=(const AdNetworkPlatform&) = delete;

    // The network's ad unit that serves the placement's ads of that kind.
    void SetAdUnit(AdFormat format, const Ads::AdsPlacement& placement, std::string adUnitId);

    void LoadInterstitial(const Ads::AdsPlacement& placement) override { load(AdFormat::Interstitial, placement); }
    bool IsReadyInterstitial(const Ads::AdsPlacement& placement) override {
        return isReady(AdFormat::Interstitial, placement);
    }
    void ShowInterstitial(const Ads::AdsPlacement& placement, Ads::AdsCallback callback) override {
        show(AdFormat::Interstitial, placement, std::move(callback));
    }
    void LoadRewardBased(const Ads::AdsPlacement& placement) override { load(AdFormat::Rewarded, placement); }
    bool IsReadyRewardBased(const Ads::AdsPlacement& placement) override {
        return isReady(AdFormat::Rewarded, placement);
    }
    void ShowRewardBased(const Ads::AdsPlacement& placement, Ads::AdsCallback callback) override {
        show(AdFormat::Rewarded, placement, std::move(callback));
    }
    bool IsReadyBanner(const Ads::AdsPlacement&) override { return false; }
    Ads::IAdsBanner* CreateBanner(const Ads::AdsPlacement&, const engine::Color&, Ads::BannerCallback) override {
        return nullptr;
    }
    std::string TermsURL() const override { return network->PrivacyPolicyUrl(); }
    void SetUserConsent(bool consent) override { network->SetUserConsent(consent); }
    void Initialize(std::function<void()> callback) override { network->Initialize(std::move(callback)); }

    static std::shared_ptr<IAdNetwork> DefaultNetwork();

private:
    struct PendingShow {
        std::string adUnitId;
        Ads::AdsCallback callback;
    };

    const std::string* adUnit(AdFormat format, const Ads::AdsPlacement& placement) const;
    void load(AdFormat format, const Ads::AdsPlacement& placement);
    bool isReady(AdFormat format, const Ads::AdsPlacement& placement) const;
    void show(AdFormat format, const Ads::AdsPlacement& placement, Ads::AdsCallback callback);
    void onEvent(const AdEvent& event);

    std::shared_ptr<IAdNetwork> network;
    std::map<AdFormat, std::unordered_map<Ads::AdsPlacement, std::string, Ads::AdsPlacement::Hash>> adUnits;
    // At most one show of each kind is on screen at a time.
    std::map<AdFormat, PendingShow> pending;
};

} // namespace KesUtil::AdNetwork
