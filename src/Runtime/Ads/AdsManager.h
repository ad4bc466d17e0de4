#pragma once

#include "Runtime/Ads/AdsInfo.h"
#include "Runtime/Ads/AdsType.h"
#include "Runtime/Ads/DummyBanner.h"
#include "Runtime/Ads/IAdsManager.h"
#include "Runtime/DB/Delegate.h"
#include "Runtime/ServerTime/IAdsShowingState.h"
#include "Runtime/SingletonBase/SingletonBase.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KesUtil::Ads {

// The ad mediator: an ordered list of platforms (list order is priority), a last-resort platform,
// a default platform per placement, a minimum time between two plays of a placement, a reward
// admitted after a fixed watching time whatever the platform reports, and one banner per
// placement. It works with an empty platform list: every readiness check is then false and every
// show reports Failed. Main thread only.
//
// A placement that is asked about, shown as rewarded, or shown with a result other than Failed
// must have been given an interval with SetAdsSetting; one without is a programming error and
// raises std::out_of_range.
class AdsManager : public SingletonBase::SingletonBase<AdsManager>,
                   public IAdsManager,
                   public ServerTime::IAdsShowingState {
public:
    using AfterPlayedCallback = KesDB::Delegate<const AdsPlacement&, AdsType, AdsResult>;
    using BeforePlayCallback = KesDB::Delegate<const AdsPlacement&, AdsType>;
    using NotReadyCallback = KesDB::Delegate<const AdsPlacement&, AdsType, const std::string&>;

    // The selection that stands for the fallback (last-resort or default platform).
    static constexpr int FallbackSelection = INT_MAX;

    // Tells the network-time service whether an ad is on screen.
    void Initialize() override;

    // Starts every platform once; the callback runs when all of them have called back. With no
    // platform nothing starts, and a later call may try again.
    void Initialize(bool callIosAtt, std::function<void()> callback);

    void LoadInterstitial(const AdsPlacement& placement) override;
    bool IsReadyInterstitial(const AdsPlacement& placement) override;
    void ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) override;
    void LoadRewardBased(const AdsPlacement& placement) override;
    bool IsReadyRewardBased(const AdsPlacement& placement) override;
    void ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) override;
    // A new interval entry for the placement, replacing an earlier one (and its last-play time).
    void SetAdsSetting(const AdsPlacement& placement, int playInterval) override;
    void SetAdsSetting(const AdsPlacement& placement, std::shared_ptr<KesDB::Variable::IVariable> playInterval);
    void AddAdsPlatform(IAdsPlatform* platform) override;
    IAdsBanner* CreateBanner(const AdsPlacement& placement, const engine::Color& backColor,
                             BannerCallback onLoad) override;
    // Takes the banner out of the first placement it is registered for; the banner is not destroyed.
    void RemoveBanner(IAdsBanner* banner) override;

    void SetDefaultAds(const AdsPlacement& placement, IAdsPlatform* platform);
    void AddAdsPlatformFirst(IAdsPlatform* platform);
    void RemoveAdsPlatform(IAdsPlatform* platform);
    void SetLastAdsPlatform(IAdsPlatform* platform);
    void CustomReadyInterstitial(const AdsPlacement& placement, std::function<bool()> predicate);
    void SetAdmitRewardTime(float seconds) { admitRewardTime = seconds; }

    void SubscribeAfterPlayedAds(const AfterPlayedCallback& callback) { OnAfterPlayedAdsCallback += callback; }
    void SubscribeBeforePlayAds(const BeforePlayCallback& callback) { OnBeforePlayAdsCallback += callback; }
    void SubscribeNotReadyAds(const NotReadyCallback& callback) { OnNotReadyAdsCallback += callback; }

    // Readiness first; when it says no, `next` gets Failed at once.
    void ShowInterstitialIfReady(const AdsPlacement& placement, AdsCallback next);
    void ShowRewardBasedIfReady(const AdsPlacement& placement, AdsCallback next);

    // The registered banner, else the mediator's empty banner (not registered).
    IAdsBanner* GetBanner(const AdsPlacement& placement);
    // Every platform's privacy terms address, in list order.
    std::vector<std::string> GetTerms() const;
    void SetUserConsent(bool consent);
    // Sets every placement's last play to now + seconds: a positive offset holds them all back.
    void UpdateLastPlayedAdsTimeAll(int seconds);

    bool IsShowingAds() const override { return IsShowingInterstital || IsShowingRewardBased; }

    // Back to a new instance's state (between launches in tests).
    static void Reset();

    const std::unordered_map<AdsPlacement, AdsInfo, AdsPlacement::Hash>& AdsData() const { return adsData; }
    int SelectedInterstitialPlatform() const { return selectedInterstitialPlatform; }
    int SelectedRewardBasedPlatform() const { return selectedRewardBasedPlatform; }

    bool IsShowingInterstital = false;
    bool IsShowingRewardBased = false;
    AfterPlayedCallback OnAfterPlayedAdsCallback;
    BeforePlayCallback OnBeforePlayAdsCallback;
    NotReadyCallback OnNotReadyAdsCallback;

private:
    AdsInfo& info(const AdsPlacement& placement);
    void notReady(const AdsPlacement& placement, AdsType type, const std::string& reason) const;
    // The platform a show uses: the one the last readiness check chose, else the first ready one;
    // none means the kind's fallback.
    IAdsPlatform* chosen(int selected, const std::function<bool(IAdsPlatform&)>& isReady) const;
    IAdsPlatform* defaultFor(const AdsPlacement& placement) const;
    // Registers the platform's banner for the placement, destroying the one it replaces.
    IAdsBanner* tryBanner(IAdsPlatform& platform, const AdsPlacement& placement, const engine::Color& backColor,
                          const BannerCallback& onLoad);
    // A fresh empty banner for each request no registered or platform banner serves, so callers
    // that tell banners apart by identity never mix up placements.
    IAdsBanner* newDummyBanner();

    std::unordered_map<AdsPlacement, AdsInfo, AdsPlacement::Hash> adsData;
    std::unordered_map<AdsPlacement, IAdsPlatform*, AdsPlacement::Hash> defaultAdsData;
    std::vector<IAdsPlatform*> adsPlatforms;
    IAdsPlatform* lastAdsPlatforms = nullptr;
    bool isInit = false;
    float admitRewardTime = 14;
    std::unordered_map<AdsPlacement, std::function<bool()>, AdsPlacement::Hash> isReadyInterstitialFunc;
    int selectedInterstitialPlatform = -1;
    int selectedRewardBasedPlatform = -1;
    std::unordered_map<AdsPlacement, IAdsBanner*, AdsPlacement::Hash> bannerList;
    // The empty banners handed out so far, owned here for the manager's life.
    std::vector<std::unique_ptr<DummyBanner>> dummyBanners;
};

} // namespace KesUtil::Ads
