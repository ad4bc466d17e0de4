/*
 * Answers ad requests from the Setting record or passes them to a testing platform. Loading and
 * readiness go through the stricter test, forwards, while showing needs only test mode and a
 * platform. Full-screen shows of both kinds share one routine, steered by a table of member
 * pointers.
 */
#include "Runtime/Ads/DummyManager.h"

namespace KesUtil::Ads {

DummyManager::DummyManager(IAdsPlatform* testingSDK) : testingSDK(testingSDK) {
    if (!testingSDK) Setting->IsTestingSDK->SetAsBool(false);
}

// With test mode and the setting values both on, this is false: readiness comes from the Setting,
// yet the ad is still shown by the testing platform.
bool DummyManager::forwards() const {
    return testingSDK && Setting->IsTestingSDK->AsBool() && !Setting->UseSettingValueOnTestingSDK->AsBool();
}

bool DummyManager::showsThroughTestingSDK() const {
    return testingSDK && Setting->IsTestingSDK->AsBool();
}

void DummyManager::LoadInterstitial(const AdsPlacement& placement) {
    if (forwards()) testingSDK->LoadInterstitial(placement);
}

void DummyManager::LoadRewardBased(const AdsPlacement& placement) {
    if (forwards()) testingSDK->LoadRewardBased(placement);
}

bool DummyManager::IsReadyInterstitial(const AdsPlacement& placement) {
    return forwards() ? testingSDK->IsReadyInterstitial(placement) : Setting->IsReadyInterstitialReturn->AsBool();
}

bool DummyManager::IsReadyRewardBased(const AdsPlacement& placement) {
    return forwards() ? testingSDK->IsReadyRewardBased(placement) : Setting->IsReadyRewardBasedReturn->AsBool();
}

void DummyManager::show(const AdsPlacement& placement, AdsCallback callback, const Kind& kind) {
    const std::shared_ptr<KesDB::Variable::EnumVariable<AdsResult>> settingResult = (*Setting).*kind.result;
    if (!showsThroughTestingSDK()) {
        // Without a testing platform in use, the callback runs before the show returns.
        callback(settingResult->AsEnum());
        return;
    }
    (testingSDK->*kind.load)(placement);
    (testingSDK->*kind.show)(
        placement, [setting = Setting, settingResult, callback = std::move(callback)](AdsResult result) {
            // The setting is read when the ad ends, so a change made during the ad still counts.
            // The lambda shares ownership of the record, which therefore outlives a replaced
            // Setting.
            callback(setting->UseSettingValueOnTestingSDK->AsBool() ? settingResult->AsEnum() : result);
        });
}

void DummyManager::ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) {
    static constexpr Kind interstitial{&IAdsPlatform::LoadInterstitial, &IAdsPlatform::ShowInterstitial,
                                       &DummySetting::ShowInterstitialReturn};
    show(placement, std::move(callback), interstitial);
}

void DummyManager::ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) {
    static constexpr Kind rewarded{&IAdsPlatform::LoadRewardBased, &IAdsPlatform::ShowRewardBased,
                                   &DummySetting::ShowRewardBasedReturn};
    show(placement, std::move(callback), rewarded);
}

void DummyManager::Initialize(std::function<void()> callback) {
    // Ignores the setting-values switch, because shows go through the testing platform even when
    // that switch is on.
    if (Setting->IsTestingSDK->AsBool() && testingSDK) {
        testingSDK->Initialize(std::move(callback));
    } else {
        callback();
    }
}

} // namespace KesUtil::Ads
