#pragma once

#include "Runtime/Analytics/IAnalyticsLib.h"
#include "Runtime/Analytics/SavedEvent.h"
#include "Runtime/ServiceSdk/SdkParameter.h"
#include "engine/tasks/RecursiveMutex.h"

#include <string>
#include <vector>

namespace KesUtil::Analytics {

// The analytics service of the front: the adapter to the outside analytics and crash-report
// service (ServiceSdk). It sends only while the service start-up has found the service available
// (FirebaseUtil::Status); until then it keeps the first MaxSavedEvents events, each marked
// "RetryToSend", and sends them in order ahead of the first event after that. Every user property
// is mirrored into a crash-report key of the same name. Texts it forwards pass SecretFilter.
class FirebaseAnalytics : public IAnalyticsLib {
public:
    static constexpr int MaxSavedEvents = 100;
    static inline const std::string RetryToSendKey = "RetryToSend";
    // The privacy-policy page of the service's vendor; a setting.
    static inline std::string TermsUrlSetting = "https://firebase.google.com/support/privacy";

    // Guards the kept events; the service start-up takes it for its A/B group state. Re-entrant.
    static engine::RecursiveMutex& LOCK_CHECK();

    void Event(const std::string& name, const EventDataPtr& eventData, int value) override;
    std::string TermsURL() const override { return TermsUrlSetting; }
    // Collection is switched on by the service start-up whatever the consent.
    void SetUserConsent(bool) override {}
    void SetCustomData(const std::string& key, const std::string& value) override { SetCustomKey(key, value); }
    void LogException(const std::exception& exception) override;

    // The user property and the crash-report key of that name.
    static void SetCustomKey(const std::string& key, const std::string& value);
    // The analytics and the crash-report user id.
    static void SetUserId(const std::string& id);

    // The service's parameters for an event's dictionary, in its order (the typing table).
    static std::vector<ServiceSdk::SdkParameter> ToParameters(const EventData& data);

    bool NeedRetryEvent() const { return needRetryEvent; }
    int SavedEventCount() const { return static_cast<int>(savedEvent.size()); }

private:
    void retrySavedEvent();
    static void sendEvent(const std::string& eventName, int value, const EventDataPtr& data);

    bool needRetryEvent = false;
    std::vector<SavedEvent> savedEvent;
};

} // namespace KesUtil::Analytics
