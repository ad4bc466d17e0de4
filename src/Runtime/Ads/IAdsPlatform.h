#pragma once

#include "Runtime/Ads/AdsPlacement.h"
#include "Runtime/Ads/AdsResult.h"
#include "engine/core/Color.h"

#include <functional>
#include <string>

namespace KesUtil::Ads {

class IAdsBanner;

using AdsCallback = std::function<void(AdsResult)>;
using BannerCallback = std::function<void(IAdsBanner*)>;

// One ad platform behind the mediator. Every completion (initialisation, show result, banner load)
// is called on the main thread, once. The mediator does not own its platforms: a platform stays
// alive while it is registered (a component platform is taken out before it is destroyed).
class IAdsPlatform {
public:
    virtual ~IAdsPlatform() = default;

    virtual void LoadInterstitial(const AdsPlacement& placement) = 0;
    virtual bool IsReadyInterstitial(const AdsPlacement& placement) = 0;
    // The callback gets one result when the ad is over.
    virtual void ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) = 0;
    virtual void LoadRewardBased(const AdsPlacement& placement) = 0;
    virtual bool IsReadyRewardBased(const AdsPlacement& placement) = 0;
    virtual void ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) = 0;
    virtual bool IsReadyBanner(const AdsPlacement& placement) = 0;
    // A banner, or none; the callback gets the banner once it has loaded. The platform keeps
    // ownership of the banner.
    virtual IAdsBanner* CreateBanner(const AdsPlacement& placement, const engine::Color& backColor,
                                     BannerCallback onLoad) = 0;
    // The address of the platform's privacy terms.
    virtual std::string TermsURL() const = 0;
    virtual void SetUserConsent(bool consent) = 0;
    // The platform calls the callback when it is ready.
    virtual void Initialize(std::function<void()> callback) = 0;
};

} // namespace KesUtil::Ads
