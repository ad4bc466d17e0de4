#pragma once

#include "engine/core/Ref.h"
#include "network/NetWorkAnalytics.h"
#include "ui/UiAnalytics.h"

#include <cstdint>
#include <string>

class FirebaseManager;

// The game's analytics binding for the UI base and the request layer: their events go to the
// framework's analytics front, and their session clock is the live FirebaseManager's. The manager
// binds it while it lives.
class GameAnalytics : public UiAnalytics, public NetWorkAnalytics {
public:
    // Installs the binding for the UI base and the request layer, with the manager's session clock.
    static void Bind(FirebaseManager& manager);
    // Removes the binding when it still serves this manager.
    static void Unbind(const FirebaseManager& manager);

    void Event(const std::string& eventName, const UiAnalytics::EventData& eventData, int count) override;
    void Event(const std::string& eventName, const NetWorkEventData& data, int count) override;
    // 0 while no manager lives.
    std::int64_t SessionTime() const override;

private:
    engine::Ref<FirebaseManager> manager;
};
