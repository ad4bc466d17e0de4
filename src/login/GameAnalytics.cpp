/*
 * Joins the UI base and the request layer to the analytics front through a single shared binding
 * object. Bind points it at a manager and installs it on both sides, and Unbind undoes that. Both
 * Event overloads turn their own data into the framework's form and end in the same call.
 */
#include "login/GameAnalytics.h"

#include "Runtime/Analytics/Analytics.h"
#include "login/FirebaseManager.h"
#include "network/NetWorkManager.h"

namespace {

namespace analytics = KesUtil::Analytics;

GameAnalytics& Binding() {
    static GameAnalytics binding;
    return binding;
}

} // namespace

void GameAnalytics::Bind(FirebaseManager& manager) {
    GameAnalytics& binding = Binding();
    binding.manager = engine::Ref<FirebaseManager>(&manager);
    UiAnalytics::Install(&binding);
    NetWorkManager::Instance().SetAnalytics(&binding);
}

void GameAnalytics::Unbind(const FirebaseManager& manager) {
    GameAnalytics& binding = Binding();
    // A manager that was already replaced by a later Bind must not take down its successor's
    // binding when it is destroyed.
    if (binding.manager.get() != &manager) return;
    binding.manager = {};
    // The UI slot is cleared only if it still holds this binding, so one installed by others
    // stays.
    if (UiAnalytics::Current() == &binding) UiAnalytics::Install(nullptr);
    NetWorkManager::Instance().SetAnalytics(nullptr);
}

void GameAnalytics::Event(const std::string& eventName, const UiAnalytics::EventData& eventData, int count) {
    analytics::EventData data;
    for (const auto& [name, value] : eventData)
        data.Set(name, value);
    analytics::Analytics::Event(eventName, std::move(data), count);
}

void GameAnalytics::Event(const std::string& eventName, const NetWorkEventData& data, int count) {
    analytics::Analytics::Event(
        eventName, {{"sessionTime", data.sessionTime}, {"statusCode", data.statusCode}, {"attempt", data.attempt}},
        count);
}

std::int64_t GameAnalytics::SessionTime() const {
    const FirebaseManager* live = manager.get();
    return live ? live->SessionTime() : 0;
}
