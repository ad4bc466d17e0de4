#pragma once

#include <cstdint>
#include <map>
#include <string>

// What the UI base reports to analytics: events through the framework's analytics front
// (KesUtil::Analytics::Event) carrying the session clock of the game's analytics front
// (FirebaseManager::SessionTime). The game installs its binding at start-up; until one is
// installed events go nowhere and the session clock reads 0.
class UiAnalytics {
public:
    using EventData = std::map<std::string, std::int64_t>;

    virtual ~UiAnalytics() = default;

    virtual void Event(const std::string& eventName, const EventData& eventData, int count) = 0;
    // Whole seconds since the game's analytics front was created.
    virtual std::int64_t SessionTime() const = 0;

    // The installed binding (not owned; it must outlive its use), or none.
    static void Install(UiAnalytics* analytics);
    static UiAnalytics* Current();

    // Sends an event with the single parameter "sessionTime" and count 1, when a binding is installed.
    static void SendWithSessionTime(const std::string& eventName);
};
