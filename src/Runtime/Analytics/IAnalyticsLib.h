#pragma once

#include "Runtime/Analytics/EventData.h"

#include <exception>
#include <string>

namespace KesUtil::Analytics {

// One analytics service behind the front.
class IAnalyticsLib {
public:
    virtual ~IAnalyticsLib() = default;

    // Sends one event; eventData may be null. `count` is passed along unchanged.
    virtual void Event(const std::string& eventName, const EventDataPtr& eventData, int count) = 0;
    // The address of the service's privacy policy.
    virtual std::string TermsURL() const = 0;
    virtual void SetUserConsent(bool isEnabled) = 0;
    // A named user property.
    virtual void SetCustomData(const std::string& key, const std::string& value) = 0;
    // A caught exception.
    virtual void LogException(const std::exception& exception) = 0;
};

} // namespace KesUtil::Analytics
