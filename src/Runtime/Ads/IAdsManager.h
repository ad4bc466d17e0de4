/*
 * Declares the calls by which app code loads, checks and shows full-screen ads, handles banners
 * and registers platforms, without depending on a concrete mediator. Show results arrive through
 * callbacks, not return values.
 */
#pragma once

#include "Runtime/Ads/IAdsPlatform.h"

namespace KesUtil::Ads {

// What the app asks of the ad mediator.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual void LoadInterstitial(const AdsPlacement& placement) = 0;
    virtual bool IsReadyInterstitial(const AdsPlacement& placement) = 0;
    virtual void ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) = 0;
    virtual void LoadRewardBased(const AdsPlacement& placement) = 0;
    virtual bool IsReadyRewardBased(const AdsPlacement& placement) = 0;
    virtual void ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) = 0;
    virtual void SetAdsSetting(const AdsPlacement& placement, int playInterval) = 0;
    virtual void AddAdsPlatform(IAdsPlatform* platform) = 0;
    virtual IAdsBanner* CreateBanner(const AdsPlacement& placement, const engine::Color& backColor,
                                     BannerCallback onLoad) = 0;
    // A house-ad banner calls this from its own OnDestroy, so the pointer can belong to a banner
    // that is already being torn down.
    virtual void RemoveBanner(IAdsBanner* banner) = 0;
};

} // namespace KesUtil::Ads
