#pragma once

#include <string>
#include <utility>
#include <vector>

namespace KesUtil::Disabled {

// What the consent popup needs of the framework's analytics front and ads manager: their
// privacy-policy addresses, the consent switch of each, and the analytics events it reports.
class IGdprServices {
public:
    using EventData = std::vector<std::pair<std::string, int>>;

    virtual ~IGdprServices() = default;
    // Analytics.Event(eventName, eventData, 1).
    virtual void Event(const std::string& eventName, const EventData& eventData) = 0;
    // Analytics.Instance.GetTerms() and AdsManager.Instance.GetTerms().
    virtual std::vector<std::string> AnalyticsTerms() = 0;
    virtual std::vector<std::string> AdsTerms() = 0;
    // Analytics.Instance.SetUserConsent and AdsManager.Instance.SetUserConsent.
    virtual void SetAnalyticsConsent(bool isEnabled) = 0;
    virtual void SetAdsConsent(bool isEnabled) = 0;
};

} // namespace KesUtil::Disabled
