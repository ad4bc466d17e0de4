/*
 * Starts the pools, the loader and the patcher from one scene object and shares one settings
 * pointer among them.
 */
#include "VestaPatch/VestaPatchClient.h"

#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatchData.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VestaPool.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Orin::VestaPatch {

void VestaPatchClient::Awake() {
    // A missing remote configuration counts as a refusal.
    if (!remoteConfig || !remoteConfig->ShouldDownSound()) {
        engine::Debug::Log("ShouldDownSound = false, VestaPatchClient disable");
        gameObject()->SetActive(false);
        return;
    }
    // Replaces the value set in the scene, and must come before the patcher receives it.
    channel = SoundChannel;
    engine::Debug::Log("VestaPatchClient channel: " + channel);
    engine::DontDestroyOnLoad(gameObject());
    std::shared_ptr<const VestaPatchData> data = VestaPatchData::Load();
    if (!data) engine::Debug::LogError("VestaPatchClient: there is no settings asset 'VestaPatchData'; defaults apply");
    VestaPool::Init(data);
    VestaLoader::Init(data);
    // Comes last because it may start patching at once, when pools and loader must already have
    // their settings.
    VestaPatcher::Init(data, deployDataUrl, channel);
}

void VestaPatchClient::Update() {
    VestaPool::Update();
}

} // namespace Orin::VestaPatch
