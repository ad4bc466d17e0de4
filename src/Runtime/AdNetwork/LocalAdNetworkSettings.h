#pragma once

#include <string>

namespace KesUtil::AdNetwork {

// Settings of the local ad network, which serves placeholder ads.
struct LocalAdNetworkSettings {
    // Real seconds a load takes before it reports.
    float loadSeconds = 0.5f;
    // Whether loads find an ad; off, every load fails with "no fill".
    bool fill = true;
    // The countdown of an interstitial before its close button shows, and of a rewarded ad
    // before its reward is earned; real seconds.
    int interstitialSeconds = 5;
    int rewardedSeconds = 15;
    std::string privacyPolicyUrl;
    // The scene the ad is shown in, loaded over the app's scenes.
    std::string sceneName = "LocalAdNetworkAd";

    static LocalAdNetworkSettings& Current() {
        static LocalAdNetworkSettings settings;
        return settings;
    }
};

} // namespace KesUtil::AdNetwork
