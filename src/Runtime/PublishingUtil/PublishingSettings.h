#pragma once

#include <string>

namespace KesUtil::PublishingUtil {

// The maker's addresses, settings of the deployment. Read when used; a test or the app's start-up
// may change them.
struct PublishingSettings {
    // The advertising service's configuration page the consent-area lookup reads.
    std::string euQueryUrl = "https://adservice.google.com/getconfig/pubvendors";
    // The maker's social page and privacy page. The deployment sets them; while one is empty its
    // link opens nothing.
    std::string facebookPageUrl;
    std::string privacyPageUrl;

    static PublishingSettings& Current() {
        static PublishingSettings settings;
        return settings;
    }
};

} // namespace KesUtil::PublishingUtil
