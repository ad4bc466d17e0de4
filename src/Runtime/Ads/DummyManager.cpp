#include "Runtime/Ads/DummyManager.h"

namespace KesUtil::Ads {

DummyManager::DummyManager(IAdsPlatform* testingSDK) : testingSDK(testingSDK) {
    if (!testingSDK) Setting->IsTestingSDK->SetAsBool(false);
}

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

void DummyManager::ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) {
    if (!showsThroughTestingSDK()) {
        callback(Setting->ShowInterstitialReturn->AsEnum());
        return;
    }
    testingSDK->LoadInterstitial(placement);
    testingSDK->ShowInterstitial(placement, [setting = Setting, callback = std::move(callback)](AdsResult result) {
        callback(setting->UseSettingValueOnTestingSDK->AsBool() ? setting->ShowInterstitialReturn->AsEnum() : result);
    });
}

void DummyManager::ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) {
    if (!showsThroughTestingSDK()) {
        callback(Setting->ShowRewardBasedReturn->AsEnum());
        return;
    }
    testingSDK->LoadRewardBased(placement);
    testingSDK->ShowRewardBased(placement, [setting = Setting, callback = std::move(callback)](AdsResult result) {
        callback(setting->UseSettingValueOnTestingSDK->AsBool() ? setting->ShowRewardBasedReturn->AsEnum() : result);
    });
}

void DummyManager::Initialize(std::function<void()> callback) {
    if (Setting->IsTestingSDK->AsBool() && testingSDK) {
        testingSDK->Initialize(std::move(callback));
    } else {
        callback();
    }
}

} // namespace KesUtil::Ads
