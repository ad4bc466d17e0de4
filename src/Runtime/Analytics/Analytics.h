#pragma once

#include "Runtime/Analytics/EventData.h"
#include "Runtime/Analytics/EventParamSetter.h"
#include "Runtime/Analytics/IAnalyticsLib.h"
#include "Runtime/SingletonBase/SingletonBase.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace KesUtil::Analytics {

// The framework's one entry point for analytics: every event of the app goes through Event, which
// adds the default parameters of the installed setter and hands the event to every service. The
// instance is made on first use and installs the one service, the adapter FirebaseAnalytics.
//
// Event may also be called from a worker thread (the service start-up's events between its
// awaits); the front holds no lock of its own, the adapter serialises its state.
class Analytics : public SingletonBase::SingletonBase<Analytics> {
public:
    // Sends an event: the setter, when installed, first gets the parameters (a new empty dictionary
    // when none were given) and may change or replace them; an exception from the setter reaches
    // the caller. A service that throws is logged as a warning "[Analytics Error] ..." and the
    // services after it miss the event; the caller is not disturbed.
    static void Event(const std::string& eventName, EventDataPtr eventData = nullptr, int count = 1);
    static void Event(const std::string& eventName, EventData eventData, int count = 1);
    // Installs the default-parameter setter, replacing an earlier one; an empty one removes it.
    static void SetDefaultEventParamSetter(EventParamSetter eventParamSetter);
    static void SetCustomData(const std::string& key, const std::string& value);
    static void LogException(const std::exception& exception);

    void setDefaultEventParamSetter(EventParamSetter eventParamSetter);
    // Each service's privacy-policy address, in service order.
    std::vector<std::string> GetTerms() const;
    void SetUserConsent(bool isEnabled);
    void setCustomData(const std::string& key, const std::string& value);
    void logException(const std::exception& exception);

    void addService(std::unique_ptr<IAnalyticsLib> lib);
    void sendEvent(const std::string& eventName, const EventDataPtr& eventData, int count);

    // Back to the state of a new instance: the one new adapter, no setter (between launches in tests).
    static void Reset();

    void Initialize() override;

private:
    std::vector<std::unique_ptr<IAnalyticsLib>> libList;
    bool isEnable = false;
    EventParamSetter eventParamSetter;
};

} // namespace KesUtil::Analytics
