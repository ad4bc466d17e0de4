#pragma once

#include "VestaPatch/IPatchAnalytics.h"
#include "VestaPatch/IPatchRemoteConfig.h"
#include "VestaPatch/IVoiceRegistry.h"
#include "login/LoginVoicePatch.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

// The game's side of the patch package's login voice download: its remote switch is the remote
// configuration's "ShouldDownSound", its clips go to the sound system (story voices and battle
// voices), and its analytics events go to the framework's analytics front with the session time of
// the game's analytics binding. Install places the download into the login scene: the patch
// client (on a root object of its own, since it outlives the scene) and the voice stage on the
// object that holds the login's progress text and bar.
class VoicePatchBinding : public Orin::VestaPatch::IVoiceRegistry,
                          public Orin::VestaPatch::IPatchRemoteConfig,
                          public Orin::VestaPatch::IPatchAnalytics {
public:
    // The deploy data's address below the game server's base URL.
    static constexpr const char* DeployDataPath = "/patch/DeployData";

    // Installs the placer into the login scene and the patch package's analytics binding.
    static void Install();
    static void Place(engine::GameObject& holder, const LoginPatchView& view);

    void SetEventVoice(std::shared_ptr<engine::AudioClip> clip) override;
    void SetInGameVoice(std::shared_ptr<engine::AudioClip> clip) override;
    bool ShouldDownSound() const override;
    void Event(const std::string& name, const Parameters& parameters) override;
    std::int64_t SessionTime() override;

private:
    static std::shared_ptr<VoicePatchBinding> Shared();
};
