#pragma once

#include "Runtime/Ads/IAdsPlatform.h"
#include "Runtime/Ads/LocalAdsInfo.h"
#include "Runtime/SingletonBase/SingletonBase.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KesUtil::Ads {

class LocalBannerController;

// The house-ad platform: the app's own ads, templates in its packaged resources, registered per
// placement with a weight and an optional readiness condition and picked by weighted chance.
// Interstitials and rewarded ads are one full-screen template with a close countdown (5 and 20
// seconds), both reported Finished when the user closes them; banners replace themselves every
// BannerReloadTime seconds through the mediator. Main thread only.
class LocalAdsManager : public SingletonBase::SingletonBase<LocalAdsManager>, public IAdsPlatform {
public:
    static constexpr int InterstitialSeconds = 5;
    static constexpr int RewardBasedSeconds = 20;

    void Initialize() override {}

    // Appends an entry; nothing is replaced, and an id may be registered twice.
    void SetAdsSetting(const std::string& id, const AdsPlacement& placement, const std::string& templatePath,
                       int weight, std::function<bool()> isReady = nullptr);

    void LoadInterstitial(const AdsPlacement&) override {}
    // A fresh draw, kept in the placement's slot for the next show.
    bool IsReadyInterstitial(const AdsPlacement& placement) override;
    void ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) override;
    void LoadRewardBased(const AdsPlacement&) override {}
    bool IsReadyRewardBased(const AdsPlacement& placement) override;
    void ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) override;
    // The first ready entry of the placement, kept in its slot.
    bool IsReadyBanner(const AdsPlacement& placement) override;
    IAdsBanner* CreateBanner(const AdsPlacement& placement, const engine::Color& backColor,
                             BannerCallback onLoad) override;
    std::string TermsURL() const override;
    void SetUserConsent(bool) override {}
    void Initialize(std::function<void()> callback) override { callback(); }

    // Shows the first entry with that id (placement and readiness are not looked at).
    void ShowInterstitial(const std::string& id, AdsCallback callback, int seconds);

    // The weighted choice among the placement's ready entries, or none.
    std::shared_ptr<LocalAdsInfo> GetAds(const AdsPlacement& placement) const;

    // Back to a new instance's state (between launches in tests).
    static void Reset();

    float BannerReloadTime = 60;

private:
    void show(const AdsPlacement& placement, const AdsCallback& callback, int seconds);
    void showEntry(const LocalAdsInfo& entry, const AdsCallback& callback, int seconds);
    bool keepDraw(const AdsPlacement& placement);

    std::vector<std::shared_ptr<LocalAdsInfo>> adsData;
    // The entry the last readiness check of a placement chose; shared by every kind of check.
    std::unordered_map<AdsPlacement, std::shared_ptr<LocalAdsInfo>, AdsPlacement::Hash> selectedAds;
};

} // namespace KesUtil::Ads
