/*
 * Passes events, exceptions, user properties and user ids on to the current ServiceSdk. An event
 * goes straight out while the status is Available and otherwise joins a waiting list. That list
 * and its flag are guarded by LOCK_CHECK, which Event holds for its whole run. Nothing but a later
 * call of Event flushes the list, so waiting events stay put until one comes after the service is
 * available.
 */
#include "Runtime/Analytics/FirebaseAnalytics.h"

#include "Runtime/SDKUtil/FirebaseUtil.h"
#include "Runtime/ServiceSdk/SecretFilter.h"
#include "Runtime/ServiceSdk/ServiceSdk.h"
#include "engine/core/TypeName.h"

namespace KesUtil::Analytics {

using ServiceSdk::SecretFilter;

// The function-local static is built on first use, without a race between threads, and gives all
// instances one shared lock.
engine::RecursiveMutex& FirebaseAnalytics::LOCK_CHECK() {
    static engine::RecursiveMutex lock;
    return lock;
}

void FirebaseAnalytics::Event(const std::string& name, const EventDataPtr& eventData, int value) {
    engine::RecursiveLock lock(LOCK_CHECK());
    if (SDKUtil::FirebaseUtil::Status == ServiceSdk::DependencyStatus::Available) {
        retrySavedEvent();
        sendEvent(name, value, eventData);
        return;
    }
    // A full list drops the newcomer, so the earliest events are the ones that survive.
    if (savedEvent.size() >= MaxSavedEvents) return;
    // A null dictionary is replaced by a new one so that there is something to carry the mark; a
    // given dictionary is marked in place, not copied.
    EventDataPtr kept = eventData ? eventData : std::make_shared<EventData>();
    kept->Set(RetryToSendKey, true);
    savedEvent.emplace_back(name, std::move(kept), value);
    needRetryEvent = true;
}

void FirebaseAnalytics::retrySavedEvent() {
    if (!needRetryEvent) return;
    // Each event leaves the list as it goes out, so a flush that fails part-way sends only the
    // events still waiting when the next event comes, never one twice.
    std::size_t sent = 0;
    // `sent` counts the events that went out without an exception. If the third of five throws, it
    // is 2: the first two are erased, three stay, the flag remains true and the caller gets the
    // exception.
    try {
        for (; sent < savedEvent.size(); ++sent)
            sendEvent(savedEvent[sent].Name, savedEvent[sent].Value, savedEvent[sent].EventData);
    } catch (...) {
        savedEvent.erase(savedEvent.begin(), savedEvent.begin() + static_cast<std::ptrdiff_t>(sent));
        needRetryEvent = !savedEvent.empty();
        throw;
    }
    savedEvent.clear();
    needRetryEvent = false;
}

// The unnamed int completes the call from Event but is not forwarded to the service.
void FirebaseAnalytics::sendEvent(const std::string& eventName, int, const EventDataPtr& data) {
    auto service = ServiceSdk::ServiceSdk::Current();
    if (!data) {
        service->LogEvent(eventName);
        return;
    }
    service->LogEvent(eventName, ToParameters(*data));
}

std::vector<ServiceSdk::SdkParameter> FirebaseAnalytics::ToParameters(const EventData& data) {
    std::vector<ServiceSdk::SdkParameter> parameters;
    parameters.reserve(static_cast<std::size_t>(data.Count()));
    for (const auto& [name, value] : data) {
        ServiceSdk::SdkParameter::Value converted;
        // Both integer kinds share one 64-bit form and both real kinds a double. The rest travel
        // as text, so a Bool arrives as "True" or "False" and not as 1 or 0.
        switch (value.kind) {
        case EventValue::Kind::Int32:
        case EventValue::Kind::Int64:
            converted = value.AsInteger();
            break;
        case EventValue::Kind::Float:
        case EventValue::Kind::Double:
            converted = value.AsReal();
            break;
        case EventValue::Kind::None:
        case EventValue::Kind::Text:
        case EventValue::Kind::Bool:
        case EventValue::Kind::Other:
            converted = SecretFilter::Redact(value.ToString());
            break;
        }
        parameters.push_back({name, std::move(converted)});
    }
    return parameters;
}

void FirebaseAnalytics::LogException(const std::exception& exception) {
    // std::exception is polymorphic, so typeid on the reference yields the thrown object's own
    // type, such as std::logic_error, not the base.
    ServiceSdk::ServiceSdk::Current()->LogException(engine::TypeName(typeid(exception)),
                                                    SecretFilter::Redact(exception.what()));
}

void FirebaseAnalytics::SetCustomKey(const std::string& key, const std::string& value) {
    auto service = ServiceSdk::ServiceSdk::Current();
    // Filtered once, so that the user property and the crash key hold the same text.
    std::string text = SecretFilter::Redact(value);
    service->SetUserProperty(key, text);
    service->SetCustomKey(key, text);
}

void FirebaseAnalytics::SetUserId(const std::string& id) {
    auto service = ServiceSdk::ServiceSdk::Current();
    service->SetUserId(id);
    service->SetCrashUserId(id);
}

} // namespace KesUtil::Analytics
