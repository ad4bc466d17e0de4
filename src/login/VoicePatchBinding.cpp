/*
 * Connects the patch package to the game through one shared object that acts as its analytics, its
 * remote switch and its voice registry. Install hands over the analytics and the placer; when the
 * placer runs, it builds the client and the stage around the same object, and their calls come
 * back through the overrides.
 */
#include "login/VoicePatchBinding.h"

#include "Runtime/Analytics/Analytics.h"
#include "VestaPatch/PatchSystem.h"
#include "VestaPatch/VestaPatchClient.h"
#include "VestaPatch/VestaPatcher.h"
#include "engine/core/GameObject.h"
#include "login/FirebaseManager.h"
#include "network/NetWorkManager.h"
#include "ui/SoundSystem.h"
#include "ui/UiAnalytics.h"

#include <variant>

std::shared_ptr<VoicePatchBinding> VoicePatchBinding::Shared() {
    // The static pointer keeps a reference of its own, so the binding outlives the scene objects
    // that share it.
    static const std::shared_ptr<VoicePatchBinding> binding = std::make_shared<VoicePatchBinding>();
    return binding;
}

void VoicePatchBinding::Install() {
    Orin::VestaPatch::VestaPatcher::SetAnalytics(Shared());
    LoginVoicePatch::Install(Place);
}

void VoicePatchBinding::Place(engine::GameObject& holder, const LoginPatchView& view) {
    const std::shared_ptr<VoicePatchBinding> binding = Shared();
    auto* client = engine::GameObject::Create("VestaPatchClient")->AddComponent<Orin::VestaPatch::VestaPatchClient>();
    client->deployDataUrl = NetWorkManager::Settings().baseUrl + DeployDataPath;
    client->remoteConfig = binding;

    auto* stage = holder.AddComponent<Orin::VestaPatch::PatchSystem>();
    stage->patchText = view.patchText;
    stage->patchBar = view.patchBar;
    stage->playBtn = view.playBtn;
    stage->remoteConfig = binding;
    stage->voices = binding;
}

void VoicePatchBinding::SetEventVoice(std::shared_ptr<engine::AudioClip> clip) {
    SoundSystem::Instance().SetEventVoice(std::move(clip));
}

void VoicePatchBinding::SetInGameVoice(std::shared_ptr<engine::AudioClip> clip) {
    SoundSystem::Instance().SetInGameVoice(std::move(clip));
}

bool VoicePatchBinding::ShouldDownSound() const {
    return FirebaseManager::Constant().ShouldDownSound->AsBool();
}

void VoicePatchBinding::Event(const std::string& name, const Parameters& parameters) {
    KesUtil::Analytics::EventData data;
    for (const auto& [key, value] : parameters)
        std::visit([&](const auto& v) { data.Set(key, v); }, value);
    KesUtil::Analytics::Analytics::Event(name, std::move(data), 1);
}

std::int64_t VoicePatchBinding::SessionTime() {
    const UiAnalytics* game = UiAnalytics::Current();
    // Without a current analytics binding the session time reads 0.
    return game ? game->SessionTime() : 0;
}
