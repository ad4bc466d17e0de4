#pragma once

#include "Runtime/Ads/DummySetting.h"
#include "Runtime/Ads/IAdsPlatform.h"

#include <memory>
#include <string>

namespace KesUtil::Ads {

// A platform that answers from its Setting record, or forwards to a real platform in test mode
// (and may still replace that platform's results by the Setting's).
class DummyManager : public IAdsPlatform {
public:
    // Without a testing platform, "IsTestingSDK" is switched off.
    explicit DummyManager(IAdsPlatform* testingSDK = nullptr);

    void LoadInterstitial(const AdsPlacement& placement) override;
    bool IsReadyInterstitial(const AdsPlacement& placement) override;
    void ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) override;
    void LoadRewardBased(const AdsPlacement& placement) override;
    bool IsReadyRewardBased(const AdsPlacement& placement) override;
    void ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) override;
    bool IsReadyBanner(const AdsPlacement&) override { return false; }
    IAdsBanner* CreateBanner(const AdsPlacement&, const engine::Color&, BannerCallback) override { return nullptr; }
    std::string TermsURL() const override { return ""; }
    void SetUserConsent(bool) override {}
    void Initialize(std::function<void()> callback) override;

    // The wrappers' per-platform settings; the dummy takes and ignores them.
    void SetAdsSettingAndroidOnly(const std::string&, const AdsPlacement&) {}
    void SetAdsSettingIOSOnly(const std::string&, const AdsPlacement&) {}
    void SetPlatformAndroid(const std::string&) {}
    void SetPlatformIos(const std::string&) {}

    std::shared_ptr<DummySetting> Setting = std::make_shared<DummySetting>();

private:
    // One kind of full-screen ad: the testing platform's load and show, and the setting's result.
    struct Kind {
        void (IAdsPlatform::*load)(const AdsPlacement&);
        void (IAdsPlatform::*show)(const AdsPlacement&, AdsCallback);
        std::shared_ptr<KesDB::Variable::EnumVariable<AdsResult>> DummySetting::*result;
    };

    void show(const AdsPlacement& placement, AdsCallback callback, const Kind& kind);
    // Asking the testing platform: in test mode and without the setting values.
    bool forwards() const;
    // Showing through the testing platform: there is one and test mode is on.
    bool showsThroughTestingSDK() const;

    IAdsPlatform* testingSDK;
};

} // namespace KesUtil::Ads
