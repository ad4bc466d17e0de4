#pragma once

#include "VestaPatch/IPatchRemoteConfig.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Orin::VestaPatch {

// Switches the patch package on when the remote configuration allows the voice download: fixes the
// deploy channel, keeps its object across scene loads, gives the packaged settings to the pools,
// the loader and the patcher (which then patches automatically) and drives the pools once per
// frame. When the download is not allowed it switches its object off and the package stays idle.
// The switch is read once, when the component is created; its object must be a root.
class VestaPatchClient : public engine::Component {
public:
    static constexpr const char* SoundChannel = "Sound_Channel_Android";

    // Set in the scene.
    std::string deployDataUrl;
    std::string channel;
    std::shared_ptr<const IPatchRemoteConfig> remoteConfig;

    void Awake() override;
    void Update() override;
};

} // namespace Orin::VestaPatch
