/*
 * Passes events, user data, exceptions and consent to a list of services, in the order they were
 * added. The static methods fetch the one instance and forward to its members; Event also runs the
 * default-parameter setter and catches what sendEvent throws. The other calls have no such guard,
 * so a service's exception there reaches the caller and skips the services after it.
 */
#include "Runtime/Analytics/Analytics.h"

#include "Runtime/Analytics/FirebaseAnalytics.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeName.h"

namespace KesUtil::Analytics {

void Analytics::Initialize() {
    addService(std::make_unique<FirebaseAnalytics>());
}

void Analytics::Reset() {
    Analytics& analytics = *Instance();
    // Initialize only appends, so without this the adapter would be listed twice and each event
    // sent twice.
    analytics.libList.clear();
    analytics.isEnable = false;
    analytics.eventParamSetter = nullptr;
    analytics.Initialize();
}

void Analytics::Event(const std::string& eventName, EventDataPtr eventData, int count) {
    Analytics& analytics = *Instance();
    if (analytics.eventParamSetter) {
        // Gives the setter a dictionary to fill. Without a setter, null parameters go to the
        // services as they are.
        if (!eventData) eventData = std::make_shared<EventData>();
        analytics.eventParamSetter(eventData);
    }
    try {
        analytics.sendEvent(eventName, eventData, count);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning("[Analytics Error] " + engine::TypeName(typeid(error)) + ": " + error.what());
    } catch (...) {
        engine::Debug::LogWarning("[Analytics Error] unknown exception");
    }
}

// The parameters move into a shared object of their own, so changes by the setter do not show in
// the caller's EventData.
void Analytics::Event(const std::string& eventName, EventData eventData, int count) {
    Event(eventName, std::make_shared<EventData>(std::move(eventData)), count);
}

void Analytics::SetDefaultEventParamSetter(EventParamSetter setter) {
    Instance()->setDefaultEventParamSetter(std::move(setter));
}

void Analytics::SetCustomData(const std::string& key, const std::string& value) {
    Instance()->setCustomData(key, value);
}

void Analytics::LogException(const std::exception& exception) {
    Instance()->logException(exception);
}

void Analytics::setDefaultEventParamSetter(EventParamSetter setter) {
    eventParamSetter = std::move(setter);
}

std::vector<std::string> Analytics::GetTerms() const {
    std::vector<std::string> terms;
    for (const auto& lib : libList)
        terms.push_back(lib->TermsURL());
    return terms;
}

void Analytics::SetUserConsent(bool isEnabled) {
    for (const auto& lib : libList)
        lib->SetUserConsent(isEnabled);
}

void Analytics::setCustomData(const std::string& key, const std::string& value) {
    for (const auto& lib : libList)
        lib->SetCustomData(key, value);
}

void Analytics::logException(const std::exception& exception) {
    for (const auto& lib : libList)
        lib->LogException(exception);
}

// Takes ownership of the service and switches sending on; sendEvent silently drops events until
// this has run once.
void Analytics::addService(std::unique_ptr<IAnalyticsLib> lib) {
    libList.push_back(std::move(lib));
    isEnable = true;
}

void Analytics::sendEvent(const std::string& eventName, const EventDataPtr& eventData, int count) {
    if (!isEnable) return;
    for (const auto& lib : libList)
        lib->Event(eventName, eventData, count);
}

} // namespace KesUtil::Analytics
